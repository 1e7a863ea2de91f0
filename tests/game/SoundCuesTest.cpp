// The new answers of the game, heard in a whole run: a tap on a screen's button, a skin unlocked in the
// shop, a room cleared on the way to the next, all played by the bot the way a player plays.
#include "app/GameApp.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "services/AudioController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
// How many times each clip started over the frames: a source that starts a clip anew, or plays one it
// was not playing a frame before.
class ClipStarts {
public:
    void Watch() {
        if (!AudioController::audioController) return;
        for (AudioSource* s : AudioController::audioController->audioSources) {
            Seen& before = _seen[s];
            const std::string name = s->IsPlaying() && s->Clip() ? s->Clip()->Name() : "";
            if (!name.empty() && (name != before.name || s->PlaybackTime() < before.time)) ++_starts[name];
            before = {name, s->PlaybackTime()};
        }
    }
    int Of(const std::string& clip) const {
        auto it = _starts.find(clip);
        return it == _starts.end() ? 0 : it->second;
    }

private:
    struct Seen {
        std::string name;
        float time = 0.0f;
    };
    std::map<AudioSource*, Seen> _seen;
    std::map<std::string, int> _starts;
};
} // namespace

TEST(SoundCuesTest, TapsUnlocksAndClearedRoomsAreHeard) {
    Log::SetQuiet(true);
    TempDir folder;
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.visitScreens = true; // the shop's skin through a rewarded video, the settings switched off and on
    options.level = 4;           // three rooms: the first two clearings are no win
    options.levels = 1;
    options.dataDir = folder.Path();
    options.contentDir = ZW_TEST_CONTENT_DIR;
    Prefs::Reload();
    ClipStarts heard;
    {
        GameApp app(options);
        for (int i = 0; i < 60 * 120 && app.Frame(); ++i)
            heard.Watch();
    }
    Prefs::Reload();
    Log::SetQuiet(false);
    EXPECT_GE(heard.Of("UiTap"), 4);
    EXPECT_EQ(heard.Of("Unlock"), 1);
    EXPECT_EQ(heard.Of("RoomCleared"), 2);
    EXPECT_EQ(heard.Of("Win"), 1);
}
