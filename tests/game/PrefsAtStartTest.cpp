/*
 * Starts the whole game headless on a temporary data folder and checks how it reads, repairs and
 * rewrites prefs.json. A test writes the file and calls Launch, which reloads the preferences,
 * builds a GameApp and runs some frames. It then compares the switches the audio and vibration
 * controllers report, the file on disk and the log lines caught by the sink. Log and Prefs are
 * static, so the destructor resets them for whatever test runs next.
 */
#include "app/GameApp.h"
#include "game/PrefsSettings.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "services/AudioController.h"
#include "services/VibrationController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {
// The whole main scene, headless, on its own data folder, with the log caught.
class PrefsAtStart : public ::testing::Test {
protected:
    PrefsAtStart() {
        Log::SetQuiet(true);
        _sink = Log::AddSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~PrefsAtStart() override {
        // The sink's lambda holds this object's address, so it has to go before lines is
        // destroyed.
        Log::RemoveSink(_sink);
        Log::SetQuiet(false);
        Prefs::SetKnownKeys({});
        Prefs::Reload();
    }

    // The caller owns the app, and the run ends when the pointer goes. Reload comes first so that
    // values left in memory by an earlier launch do not hide what the file now holds.
    std::unique_ptr<GameApp> Launch(int frames) {
        AppOptions options;
        options.headless = true;
        options.dataDir = folder.Path();
        options.contentDir = ZW_TEST_CONTENT_DIR;
        Prefs::Reload();
        auto app = std::make_unique<GameApp>(options);
        for (int i = 0; i < frames; ++i)
            app->Frame();
        return app;
    }
    // Has the same name as the Prefs class. Prefs::Reload() and the like still reach the class,
    // because the lookup of a name before :: ignores functions.
    std::string Prefs() const { return Files::ReadText(folder.File("prefs.json")).value_or("<missing>"); }
    void WritePrefs(const std::string& text) const { Files::WriteAtomic(folder.File("prefs.json"), text); }
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    TempDir folder;
    std::vector<std::string> lines;

private:
    int _sink = 0;
};

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
} // namespace

TEST_F(PrefsAtStart, AStoredSwitchOfTheWrongTypeReadsAsOnAndIsStoredSoundly) {
    struct Case {
        const char* stored;
        bool sound, music, vibrate;
    };
    // Text that spells false switches off, whatever its case and even with a space behind it, as
    // "FALSE " shows. Everything else here reads as on: true, the numbers 1 and 5, null, an object
    // and the text "maybe".
    const Case cases[] = {
        {R"({"Audio_Sound":true,"Audio_Music":1,"Vibrate_Setting":5})", true, true, true},
        {R"({"Audio_Sound":"False","Audio_Music":null,"Vibrate_Setting":{"on":false}})", false, true, true},
        {R"({"Audio_Sound":"maybe","Audio_Music":"False","Vibrate_Setting":"FALSE "})", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WritePrefs(c.stored);
        auto app = Launch(3);
        EXPECT_EQ(AudioController::SoundState(), c.sound);
        EXPECT_EQ(AudioController::MusicState(), c.music);
        EXPECT_EQ(VibrationController::VibrateState(), c.vibrate);
        std::string stored = Prefs();
        EXPECT_TRUE(Holds(stored, std::string("\"Audio_Sound\":\"") + (c.sound ? "True" : "False") + "\""))
            << stored;
        EXPECT_TRUE(Holds(stored, std::string("\"Audio_Music\":\"") + (c.music ? "True" : "False") + "\""))
            << stored;
        if (c.vibrate) {
            EXPECT_TRUE(Holds(stored, "\"Vibrate_Setting\":\"True\"")) << stored;
        }
    }
}

TEST_F(PrefsAtStart, KeysTheGameDoesNotUseAreDroppedOnceWithOneLine) {
    // The junk value is 1 MiB long, so the size check below cannot pass while it is still stored.
    // With old_key it makes the two dropped keys of the log line, while the known Audio_Sound
    // keeps its False.
    WritePrefs(R"({"Audio_Sound":"False","junk":")" + std::string(1 << 20, 'j') + R"(","old_key":3})");
    {
        auto app = Launch(3);
        EXPECT_FALSE(AudioController::SoundState());
        EXPECT_EQ(LinesWith("dropped 2 unknown key(s)"), 1);
    }
    EXPECT_FALSE(Holds(Prefs(), "junk"));
    EXPECT_FALSE(Holds(Prefs(), "old_key"));
    EXPECT_LT(Prefs().size(), 400u);
    // Only the second launch is counted from here. It finds the keys already gone from the file
    // and has nothing to report.
    lines.clear();
    auto app = Launch(3);
    EXPECT_EQ(LinesWith("unknown key"), 0);
}

TEST_F(PrefsAtStart, AStartWritesThePreferenceFileAtMostTwice) {
    // The first start finds no file; the second runs on what the first one stored. The 300 frames
    // leave time for writes that come after loading.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        int before = Prefs::WriteCount();
        auto app = Launch(300);
        EXPECT_LE(Prefs::WriteCount() - before, 2);
    }
}

TEST_F(PrefsAtStart, APreferenceFileNestedTooDeepIsSetAsideWithOneLine) {
    // The brackets balance, so this is well-formed JSON and only its depth of 60000 can get it
    // refused.
    std::string deep = R"({"Audio_Sound":)" + std::string(60000, '[') + std::string(60000, ']') + "}";
    WritePrefs(deep);
    auto app = Launch(3);
    EXPECT_TRUE(AudioController::SoundState());
    EXPECT_EQ(LinesWith(folder.File("prefs.json")), 1);
    // The copy must match to the last byte, while prefs.json itself is written anew from the
    // defaults.
    EXPECT_EQ(Files::ReadText(folder.File("prefs.json.corrupt")).value_or(""), deep);
    EXPECT_TRUE(Holds(Prefs(), "\"Audio_Sound\":\"True\""));
}

TEST_F(PrefsAtStart, APreferenceFileLargerThanAnyRealOneIsReplacedAfterOneLine) {
    // A junk key of 20 MiB: refused unread rather than parsed at every start.
    WritePrefs(R"({"Audio_Sound":"False","junk":")" + std::string(20 << 20, 'j') + "\"}");
    {
        auto app = Launch(3);
        EXPECT_EQ(LinesWith("is larger than 16 MiB"), 1);
        // The file said False, but it was refused as a whole, so that setting is lost with the
        // junk and the sound is on again.
        EXPECT_TRUE(AudioController::SoundState()) << "the settings start from their defaults";
    }
    EXPECT_LT(Prefs().size(), 400u);
}
