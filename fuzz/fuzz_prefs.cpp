// The preference store's file: read afresh, then asked for the keys the game reads at start.
#include "FuzzFolders.h"
#include "game/PrefsSettings.h"
#include "platform/Prefs.h"
#include "services/AudioController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteData(Prefs::FILE_NAME, data, size);
    Prefs::Reload();
    for (const char* key : {AudioController::AUDIO_SETTING_SOUND, AudioController::AUDIO_SETTING_MUSIC,
                            "ads_interval", "resume_ads", "TimeOfAdInter"}) {
        if (PrefsSettings::HasKey(key)) PrefsSettings::GetBool(key);
        Prefs::GetInt(key);
        Prefs::GetFloat(key);
        Prefs::GetString(key);
    }
    return 0;
}
