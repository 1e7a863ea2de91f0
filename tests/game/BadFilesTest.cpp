// Damaged and hostile files in the data folder and in the content: the game neither crashes nor hangs nor
// loses what was sound, and the checker names every damaged content file.
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "game/GameController.h"
#include "level/ContentChecker.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "services/AudioController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const char* GOOD_USER = R"({"currentLevel":7,"currentSkin":2,"currentSkillProcess":2,"currentHighestScore":41})";
const char* GOOD_SHOP = R"({"listOfSkinData":[{"id":1,"unlock":true},{"id":2,"unlock":true}]})";
const char* GOOD_SKILLS = R"({"listOfSkillData":[{"id":1,"percent":100.0,"unlock":true}]})";
const char* GOOD_PREFS = R"({"Audio_Sound":"False","Audio_Music":"True","Vibrate_Setting":"True"})";

void WriteBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(Files::WriteAtomic(path, bytes)) << path;
}

// Ways a file can be damaged or replaced; each puts its damage at path.
struct Damage {
    const char* name;
    std::function<void(const std::string& path, const std::string& good)> apply;
};

std::vector<Damage> Damages() {
    auto text = [](std::function<std::string(const std::string&)> make) {
        return [make](const std::string& path, const std::string& good) { WriteBytes(path, make(good)); };
    };
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    return {
        {"truncated", text([](const std::string& good) { return good.substr(0, good.size() / 2); })},
        {"empty", text([](const std::string&) { return std::string(); })},
        {"wrong root", text([](const std::string&) { return std::string("[1,2,3]"); })},
        {"wrong types", text([](const std::string&) {
             return std::string(R"({"currentLevel":"7","listOfSkinData":{"id":1},"listOfSkillData":"all",)"
                                R"("Audio_Sound":true,"Audio_Music":1,"Vibrate_Setting":[],"fill_rate":"x",)"
                                R"("ads_interval":{"a":1}})");
         })},
        {"huge and negative numbers", text([](const std::string&) {
             return std::string(R"({"currentLevel":1e300,"currentSkin":-2147483649,"currentSkillProcess":-5,)"
                                R"("currentHighestScore":99999999999,"listOfSkinData":[{"id":1e300,"unlock":true},{"id":2,"unlock":-1}],)"
                                R"("listOfSkillData":[{"id":1,"percent":-1e300,"unlock":false}],)"
                                R"("load_seconds":1e300,"fill_rate":-1e300,"ads_interval":-1e300})");
         })},
        {"deep nesting", text([](const std::string&) { return std::string(100000, '[') + std::string(100000, ']'); })},
        {"binary garbage", text([garbage](const std::string&) { return garbage; })},
        {"not UTF-8", text([](const std::string&) { return std::string("{\"currentLevel\":7,\"x\":\"\xff\xfe\"}"); })},
        {"a folder", [](const std::string& path, const std::string&) { fs::create_directories(path); }},
        {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const std::string& path, const std::string&) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
    };
}

class BadFiles : public ::testing::Test {
protected:
    BadFiles() {
        Log::SetQuiet(true);
        _sink = Log::AddSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~BadFiles() override {
        Files::FailWritesWith(0);
        Log::RemoveSink(_sink);
        Log::SetQuiet(false);
        Prefs::SetKnownKeys({});
        Prefs::Reload();
    }

    std::unique_ptr<GameApp> Launch(const std::string& dataDir, const std::string& contentDir, int frames) {
        AppOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        options.contentDir = contentDir;
        Prefs::Reload();
        auto app = std::make_unique<GameApp>(options);
        for (int i = 0; i < frames; ++i)
            app->Frame();
        return app;
    }
    void WriteGoodProgress(const TempDir& data) {
        WriteBytes(data.File("USER_DATA.json"), GOOD_USER);
        WriteBytes(data.File("SHOP_DATA.json"), GOOD_SHOP);
        WriteBytes(data.File("SKILL_DATA.json"), GOOD_SKILLS);
        WriteBytes(data.File("prefs.json"), GOOD_PREFS);
    }
    // What of the good progress the running game holds, file by file.
    void ExpectProgressOf(const std::string& damaged) {
        if (damaged != "USER_DATA.json") {
            EXPECT_EQ(GameController::CurrentLevelId(), 7);
            EXPECT_EQ(GameController::CurrentHighestScore(), 41);
        }
        if (damaged != "SHOP_DATA.json") EXPECT_TRUE(GameController::ListOfSkin().at(1).isUnlock);
        if (damaged != "SKILL_DATA.json") {
            EXPECT_EQ(GameController::ListOfSkill().at(0).percent, 100.0f);
            EXPECT_TRUE(GameController::ListOfSkill().at(0).isUnlock);
        }
        if (damaged != "prefs.json") EXPECT_FALSE(AudioController::SoundState());
    }
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

private:
    int _sink = 0;
};
} // namespace

TEST_F(BadFiles, ADamagedDataFileNeverCostsWhatTheOtherFilesHold) {
    const char* files[] = {"USER_DATA.json", "SHOP_DATA.json", "SKILL_DATA.json",
                           "prefs.json",     "remote_config.json", "ad_network.json"};
    const std::string goods[] = {GOOD_USER, GOOD_SHOP, GOOD_SKILLS, GOOD_PREFS, "{\"ads_interval\":30}", "{}"};
    for (size_t f = 0; f < std::size(files); ++f) {
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(std::string(files[f]) + ", " + damage.name);
            TempDir data;
            WriteGoodProgress(data);
            std::string path = data.File(files[f]);
            Files::Delete(path);
            damage.apply(path, goods[f]);
            lines.clear();
            {
                auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR, 10);
                ExpectProgressOf(files[f]);
                // One clear line per fault (a saved file: one per bad field and one naming the copy).
                EXPECT_LE(LinesWith(files[f]), 5) << "not a flood";
                // The start reads these itself (the services read theirs when they first need them).
                if (f < 4) EXPECT_GE(LinesWith(files[f]), 1) << "never silent";
            }
            // And again: what the first run wrote keeps everything that was sound.
            auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR, 10);
            ExpectProgressOf(files[f]);
        }
    }
}

TEST_F(BadFiles, AFolderThatTakesNoWritesKeepsTheGameAndTheSavedFiles) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::function<void()> heal;
    };
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const Case cases[] = {
        {"read-only", [] { Files::FailWritesWith(EROFS); }, [] { Files::FailWritesWith(0); }},
        {"full disk (the kernel refuses the bytes part way)",
         [saved] {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             small.rlim_cur = 16;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [saved] {
             setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        WriteGoodProgress(data);
        c.fail();
        {
            auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR, 10);
            GameController::UnlockSkin(3);
            GameController::WinGameEvent();
            for (int i = 0; i < 5; ++i)
                app->Frame();
            ExpectProgressOf("");
            EXPECT_TRUE(GameController::ListOfSkin().at(2).isUnlock) << "the run goes on with what it has";
        }
        c.heal();
        EXPECT_EQ(Files::ReadText(data.File("USER_DATA.json")).value_or(""), GOOD_USER);
        EXPECT_EQ(Files::ReadText(data.File("SHOP_DATA.json")).value_or(""), GOOD_SHOP);
        EXPECT_EQ(Files::ReadText(data.File("SKILL_DATA.json")).value_or(""), GOOD_SKILLS);
        for (const auto& entry : fs::directory_iterator(data.Path()))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " left behind";
        auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR, 10);
        ExpectProgressOf("");
    }
}
