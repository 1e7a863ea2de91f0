// remote_config.json of the data folder (the stand-in's service): fetched, activated and read as the
// game reads it.
#include "FuzzFolders.h"
#include "platform/local/LocalRemoteConfig.h"
#include "platform/local/MainThreadQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteData(LocalRemoteConfig::FILE_NAME, data, size);
    LocalRemoteConfig config;
    config.SetDefaults({{"draw_theme", int64_t{1}}});
    config.Fetch(0.0);
    config.Activate();
    MainThreadQueue::Drain();
    for (const char* key : {"ads_interval", "resume_ads", "rating_popup", "draw_theme"}) {
        config.GetValue(key).LongValue();
        config.GetValue(key).BooleanValue();
    }
    return 0;
}
