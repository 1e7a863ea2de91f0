// Damaged and hostile files in the data folder and in the content: the game neither crashes nor hangs nor
// loses what was sound, and the checker names every damaged content file.
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "game/ContentChecker.h"
#include "game/GameController.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RemoteConfig.h"
#include "services/AudioController.h"
#include "support/TempDir.h"
#include "world/MapController.h"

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

// The sound progress the tests start from. ExpectProgressOf looks for these very values: level 7,
// highest score 41, the second skin unlocked, the first skill at 100 percent and the sound off, so
// a change here needs one there.
const char* GOOD_USER = R"({"currentLevel":7,"currentSkin":2,"currentSkillProcess":2,"currentHighestScore":41})";
const char* GOOD_SHOP = R"({"listOfSkinData":[{"id":1,"unlock":true},{"id":2,"unlock":true}]})";
const char* GOOD_SKILLS = R"({"listOfSkillData":[{"id":1,"percent":100.0,"unlock":true}]})";
const char* GOOD_PREFS = R"({"Audio_Sound":"False","Audio_Music":"True","Vibrate_Setting":"True"})";

// Returns void because ASSERT_TRUE needs it. A failed write ends only this helper; the caller goes
// on with the failure recorded.
void WriteBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(Files::WriteAtomic(path, bytes)) << path;
}

// A person's file outside the data folder that a link in a saved file's place points at.
const char* OUTSIDE_TEXT = "a person's notes, no JSON\n";
// Both statics live until the program ends, so the returned pointer stays valid and every case
// links to the same file.
const char* OutsideFile() {
    static TempDir outside;
    static const std::string path = outside.File("notes.txt");
    return path.c_str();
}

// Ways a file can be damaged or replaced; each puts its damage at path.
struct Damage {
    const char* name;
    // good is the sound text of the file at path, for damages that build on it. Nothing may exist
    // at path when this is called, as mkfifo and symlink fail on a name already taken.
    std::function<void(const std::string& path, const std::string& good)> apply;
};

// The kinds of damage each data file is put through. Some spoil the text, others put something
// that is no regular file in its place: opening a FIFO with no writer blocks and /dev/zero never
// ends, so a plain read of either would hang the start.
std::vector<Damage> Damages() {
    // Turns a function from sound text to damaged text into an apply step that writes the result.
    // make is captured by value because the step outlives this call.
    auto text = [](std::function<std::string(const std::string&)> make) {
        return [make](const std::string& path, const std::string& good) { WriteBytes(path, make(good)); };
    };
    // A fixed formula, so each run meets the same bytes: 13, then 252, and so on. The factor is
    // odd, so every 256 bytes in a row hold each byte value once, zero included.
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    return {
        {"truncated", text([](const std::string& good) { return good.substr(0, good.size() / 2); })},
        {"empty", text([](const std::string&) { return std::string(); })},
        {"wrong root", text([](const std::string&) { return std::string("[1,2,3]"); })},
        {"wrong types", text([](const std::string&) {
             // One text with faulty fields for several files at once; each reader meets those that
             // carry its own names, and the rest are unknown keys to it.
             return std::string(R"({"currentLevel":"7","listOfSkinData":{"id":1},"listOfSkillData":"all",)"
                                R"("Audio_Sound":true,"Audio_Music":1,"Vibrate_Setting":[],"fill_rate":"x",)"
                                R"("ads_interval":{"a":1}})");
         })},
        {"huge and negative numbers", text([](const std::string&) {
             // Valid JSON whose numbers do not fit their fields: -2147483649 is one below the
             // smallest 32-bit int, 99999999999 is above the largest, and 1e300 fits a double but
             // no float.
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
        {"a link to a file outside the data folder",
         [](const std::string& path, const std::string&) { ASSERT_EQ(symlink(OutsideFile(), path.c_str()), 0); }},
        {"17 MiB: the sound bytes padded with blanks",
         text([](const std::string& good) { return good + std::string(size_t(17) << 20, ' '); })},
    };
}

// Collects the log lines of the games a test launches, and puts the process-wide state (log,
// prefs, failing writes) back afterwards, so one test does not colour the next.
class BadFiles : public ::testing::Test {
protected:
    BadFiles() {
        Log::SetQuiet(true);
        _sink = Log::AddSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Runs after a failed assertion too. The sink holds this fixture's address, so it has to be
    // removed before the fixture is gone.
    ~BadFiles() override {
        Files::FailWritesWith(0);
        Log::RemoveSink(_sink);
        Log::SetQuiet(false);
        Prefs::SetKnownKeys({});
        Prefs::Reload();
    }

    // Starts a headless game on the given folders and steps it. The caller owns the app and ends
    // the run by destroying it, so the scope it is kept in decides when a second launch may
    // follow. Prefs is reached through static calls and outlives an app, so it is reloaded before
    // each start, which may use another folder.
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
    // Goes before any damage or write failure, since it needs a folder that takes writes and
    // replaces what stands at these names.
    void WriteGoodProgress(const TempDir& data) {
        WriteBytes(data.File("USER_DATA.json"), GOOD_USER);
        WriteBytes(data.File("SHOP_DATA.json"), GOOD_SHOP);
        WriteBytes(data.File("SKILL_DATA.json"), GOOD_SKILLS);
        WriteBytes(data.File("prefs.json"), GOOD_PREFS);
    }
    // What of the good progress the running game holds, file by file.
    void ExpectProgressOf(const std::string& damaged) {
        // The file named by damaged is the one excused from its check. A name that is none of
        // these four, such as analytics.jsonl, leaves all the checks on.
        if (damaged != "USER_DATA.json") {
            EXPECT_EQ(GameController::CurrentLevelId(), 7);
            EXPECT_EQ(GameController::CurrentHighestScore(), 41);
        }
        const auto& skins = GameController::ListOfSkin();
        const auto& skills = GameController::ListOfSkill();
        if (damaged != "SHOP_DATA.json") {
            // Index 1 is the entry with id 2 in GOOD_SHOP. The size is tested first, so a list
            // that came back short fails the check instead of being read past its end.
            EXPECT_TRUE(skins.size() > 1 && skins[1].isUnlock);
        }
        if (damaged != "SKILL_DATA.json") {
            EXPECT_TRUE(!skills.empty() && skills[0].percent == 100.0f && skills[0].isUnlock);
        }
        if (damaged != "prefs.json") {
            // GOOD_PREFS stores the sound setting as the text False.
            EXPECT_FALSE(AudioController::SoundState());
        }
    }
    // Counts lines, not matches: a line that holds the text twice counts once.
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }

    // Filled by the sink for the fixture's whole life; a test that counts lines of one run clears
    // it first.
    std::vector<std::string> lines;

private:
    int _sink = 0;
};
} // namespace

// Tries each of the 11 files with each of the 13 damages, in a new folder and with two launches:
// the first meets the damage, the second reads what the first left on disk.
TEST_F(BadFiles, ADamagedDataFileNeverCostsWhatTheOtherFilesHold) {
    const std::string event = R"({"name":"start_level_001","params":{"event":0},"id":"1-2-3"})";
    // The order carries meaning, as the checks below go by index: 0 to 3 are the saved files, 4
    // and 5 the two plain configurations, 6 and 7 the event logs. goods runs parallel to this
    // list, so a new file needs an entry at the same place in both.
    const char* files[] = {"USER_DATA.json",    "SHOP_DATA.json",         "SKILL_DATA.json",
                           "prefs.json",        "remote_config.json",     "ad_network.json",
                           "analytics.jsonl",   "attribution.jsonl",      "analytics_queue.json",
                           "attribution_queue.json", "remote_config_cache.json"};
    const std::string goods[] = {GOOD_USER, GOOD_SHOP, GOOD_SKILLS, GOOD_PREFS, "{\"ads_interval\":30}", "{}",
                                 event + "\n", event + "\n", "[" + event + "]", "[" + event + "]",
                                 R"({"fetchTimeMs":1,"fetched":{"ads_interval":"30"},"active":{"ads_interval":"30"}})"};
    // Written once for all cases, so a write through a link in one of them is still seen in those
    // that follow.
    WriteBytes(OutsideFile(), OUTSIDE_TEXT);
    for (size_t f = 0; f < std::size(files); ++f) {
        for (const Damage& damage : Damages()) {
            SCOPED_TRACE(std::string(files[f]) + ", " + damage.name);
            // Declared before the apps of this case, so the folder outlives them.
            TempDir data;
            WriteGoodProgress(data);
            std::string path = data.File(files[f]);
            // The four saved files were just written, and a link, FIFO or folder needs the name
            // free.
            Files::Delete(path);
            damage.apply(path, goods[f]);
            struct stat damaged {};
            // lstat describes the link itself, not its target. A link to /dev/zero therefore has a
            // small size and stays out of the size check below; the inode number is kept to
            // recognise the file later.
            lstat(path.c_str(), &damaged);
            lines.clear();
            {
                // The block ends this run before the second launch, so whatever it saves while
                // closing is on disk by then.
                auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR, 10);
                ExpectProgressOf(files[f]);
                // The event logs and queues take an event of each service after the start's own.
                Analytics::Get().LogEvent("bad_files", "event", int64_t{1});
                Attribution::Get().SendEvent("af_bad_files", std::nullopt);
                app->Frame();
                // One clear line per fault (a saved file: one per bad field and one naming the copy).
                EXPECT_LE(LinesWith(files[f]), 5) << "not a flood";
                // The start reads these itself (the services read theirs when they first need them).
                if (f < 4) {
                    EXPECT_GE(LinesWith(files[f]), 1) << "never silent";
                }
            }
            // And again: what the first run wrote keeps everything that was sound.
            auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR, 10);
            // Catches a first run that held the right values in memory but wrote defaults over a
            // sound file.
            ExpectProgressOf(files[f]);
            // The remote configuration reads its cache when first asked; its first fetch runs on the SDK's
            // worker, which a quick start's ten frames need not have waited for.
            RemoteConfig::Get().Info();
            // Nothing was written through a link, and a file refused unread is kept aside whole.
            EXPECT_EQ(Files::ReadText(OutsideFile()).value_or(""), OUTSIDE_TEXT);
            struct stat kept {};
            // Of the damages only the padded file can be this large. The configurations at 4 and 5
            // are left out of this check.
            if (damaged.st_size > static_cast<off_t>(Files::MAX_READ_BYTES) && f != 4 && f != 5) {
                // A full event log moves to its older half as always.
                const bool log = f == 6 || f == 7;
                // So USER_DATA.json is looked for as USER_DATA.json.corrupt, and analytics.jsonl
                // as analytics.jsonl.old.
                EXPECT_EQ(lstat((path + (log ? ".old" : ".corrupt")).c_str(), &kept), 0);
                // A rename keeps the inode number while a copy gets a new one, so equal numbers
                // mean the very same file with all its bytes.
                EXPECT_EQ(kept.st_ino, damaged.st_ino) << "moved aside, not lost";
            }
        }
    }
}

// Writes are refused from before the start until after the app is gone, so saves at launch, in
// play and on closing all fail. The files must then be unchanged byte for byte and load again.
TEST_F(BadFiles, AFolderThatTakesNoWritesKeepsTheGameAndTheSavedFiles) {
    struct Case {
        const char* name;
        // Called once the good files are in place.
        std::function<void()> fail;
        // Undoes fail, and must run before anything else in the process needs to write.
        std::function<void()> heal;
    };
    // Read before any case lowers it. The lambdas below capture it by value, so they have the true
    // limit to go back to.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const Case cases[] = {
        {"read-only", [] { Files::FailWritesWith(EROFS); }, [] { Files::FailWritesWith(0); }},
        {"full disk (the kernel refuses the bytes part way)",
         [saved] {
             // Writing past the file size limit raises SIGXFSZ, which by default kills the
             // process. When it is ignored, the write fails with an error the game can handle.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             // Only the soft limit drops, since a process without privileges could not raise the
             // hard one again. The first 16 bytes of a file still go through and the rest is
             // refused, so a save breaks off in the middle.
             small.rlim_cur = 16;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [saved] {
             // The limit goes back first; in the other order a write in between could meet the
             // default action and end the process.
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
            // Both change the progress, so the game has something to save while it cannot. Skin 3
            // is the entry at index 2 checked below.
            GameController::UnlockSkin(3);
            GameController::WinGameEvent();
            for (int i = 0; i < 5; ++i)
                app->Frame();
            // Held in memory: the level and score must still read 7 and 41 after the win and the
            // failed saves.
            ExpectProgressOf("");
            EXPECT_TRUE(GameController::ListOfSkin().size() > 2 && GameController::ListOfSkin()[2].isUnlock)
                << "the run goes on with what it has";
        }
        c.heal();
        // Whole texts are compared, so a file cut short or replaced by newer progress fails as
        // well. prefs.json is covered by the launch below, which checks the sound setting.
        EXPECT_EQ(Files::ReadText(data.File("USER_DATA.json")).value_or(""), GOOD_USER);
        EXPECT_EQ(Files::ReadText(data.File("SHOP_DATA.json")).value_or(""), GOOD_SHOP);
        EXPECT_EQ(Files::ReadText(data.File("SKILL_DATA.json")).value_or(""), GOOD_SKILLS);
        // A refused write has to take its temporary file with it.
        for (const auto& entry : fs::directory_iterator(data.Path()))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " left behind";
        auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR, 10);
        ExpectProgressOf("");
    }
}

namespace {
using Json = nlohmann::json;

// A damaged copy of the shipped content: what is done to it and what the checker must say about it.
struct ContentCase {
    const char* name;
    // Gets the root of a private copy of the content, so it may change or remove what it likes
    // there.
    std::function<void(const std::string& dir)> damage;
    const char* report; // part of one checker line: the file, the field and what is wrong
};

// Reads, edits and writes back one content file. A file that is not there or does not parse throws
// here, so a renamed content file fails the test rather than leaving the content undamaged.
void EditJson(const std::string& dir, const std::string& relative, const std::function<void(Json&)>& edit) {
    Json json = Json::parse(Files::ReadText(dir + "/" + relative).value());
    edit(json);
    WriteBytes(dir + "/" + relative, json.dump(1));
}

// Wraps EditJson as a damage step to run later. Both arguments are captured by value, because the
// step is kept in the table long after this call.
std::function<void(const std::string&)> Edit(const std::string& relative, std::function<void(Json&)> edit) {
    return [relative, edit](const std::string& dir) { EditJson(dir, relative, edit); };
}

// The old entry is removed first, whatever its kind, because mkfifo and symlink do not replace an
// existing one; put then makes the new entry at the free path.
std::function<void(const std::string&)> Replace(const std::string& relative,
                                                std::function<void(const std::string& path)> put) {
    return [relative, put](const std::string& dir) {
        std::string path = dir + "/" + relative;
        fs::remove_all(path);
        put(path);
    };
}

// A scenery entry at the origin, for the cases that append one to a level.
Json Piece(const char* kind, Json size) {
    return Json{{"kind", kind}, {"at", {0, 0, 0}}, {"size", std::move(size)}};
}

// Each row damages one place and names a part of the line expected for it. Some texts count on the
// shipped content: scenery[30] is the appended piece only while level_01 has 30 of its own, and
// 5006 entries are its 6 units plus the 5000 added. Changing that level means changing these rows.
std::vector<ContentCase> ContentCases() {
    // Climbs out of the content folder. The rows that use it expect the name to be reported, not
    // the file behind it to be read.
    const std::string zero = "../../../../dev/zero";
    std::string garbage;
    // The same bytes on each run, beginning 7, 138. The WAV row puts RIFF in front, so the file
    // starts like a WAV and goes wrong only after that.
    for (int i = 0; i < 3000; ++i)
        garbage += static_cast<char>((i * 131 + 7) % 256);
    return {
        {"rooms beyond any level", Edit("levels/level_01.json", [](Json& j) { j["rooms"] = 2147483647; }),
         "levels/level_01.json: rooms: is 2147483647, more than 20"},
        {"a floor 20000 x 20000",
         Edit("levels/level_01.json", [](Json& j) { j["scenery"].push_back(Piece("floor", {20000, 0.2, 20000})); }),
         "levels/level_01.json: scenery[30].size: must be"},
        {"a fence 1e7 long",
         Edit("levels/level_01.json", [](Json& j) { j["scenery"].push_back(Piece("fence", {1e7, 1, 0.2})); }),
         "levels/level_01.json: scenery[30].size: must be"},
        {"a floor 400 wide",
         Edit("levels/level_01.json", [](Json& j) { j["scenery"].push_back(Piece("floor", {400, 0.2, 400})); }),
         "levels/level_01.json: scenery[30].size: must be at most 200 along every axis"},
        {"5000 units",
         Edit("levels/level_01.json",
              [](Json& j) {
                  // A copy rather than a reference, since the list it comes from grows in the
                  // loop.
                  Json unit = j["units"][0];
                  for (int i = 0; i < 5000; ++i) j["units"].push_back(unit);
              }),
         "levels/level_01.json: units: has 5006 entries, more than 100"},
        {"unit settings 100000 deep",
         [](const std::string& dir) {
             // A marker goes in through the JSON editor and is swapped for the nesting in the
             // plain text. Building the nesting as a Json value would make dump recurse once per
             // level, 100000 deep, in the test itself.
             EditJson(dir, "levels/level_01.json", [](Json& j) { j["units"][0]["settings"] = "DEEP"; });
             std::string path = dir + "/levels/level_01.json";
             std::string text = Files::ReadText(path).value();
             // 6 is the length of the marker with its two quotes.
             text.replace(text.find("\"DEEP\""), 6, "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
             WriteBytes(path, text);
         },
         "levels/level_01.json: (file): nests deeper than 64 levels"},
        {"a number beyond a float", Edit("levels/level_01.json", [](Json& j) { j["player"]["yaw"] = 1e300; }),
         "levels/level_01.json: player.yaw: must be a number from -1000 to 1000"},
        {"a catalogue file outside the content",
         Edit("levels/catalogue.json", [zero](Json& j) { j["levels"][1]["file"] = zero; }),
         "the name leads outside the content folder"},
        {"a sound clip outside the content",
         Edit("sounds/sounds.json", [zero](Json& j) { j["sounds"][0]["clip"] = zero; }),
         "sounds/sounds.json: sounds[0].clip: \"../../../../dev/zero\" is no file in content/sounds"},
        {"an atlas picture outside the content", Edit("ui/atlas.json", [zero](Json& j) { j["image"] = zero; }),
         "ui/atlas.json: image:"},
        {"an atlas 1e300 wide", Edit("ui/atlas.json", [](Json& j) { j["width"] = 1e300; }),
         "ui/atlas.json: width: must be a whole number"},
        {"a look's attack 1e300", Edit("units/blob.json", [](Json& j) { j["damageAttack"] = 1e300; }),
         "units/blob.json: damageAttack: is not a whole number"},
        {"a look turning backwards", Edit("units/blob.json", [](Json& j) { j["rotateSpeed"] = -5; }),
         "units/blob.json: rotateSpeed: must not be below 0"},
        {"the shop a list", Edit("data/ShopSO.json", [](Json& j) { j = Json::array({1, 2}); }),
         "data/ShopSO.json: (file): must be a JSON object"},
        {"a skill no object", Edit("data/SkillSO.json", [](Json& j) { j["listOfSkill"][1] = 7; }),
         "data/SkillSO.json: listOfSkill[1]: must be an object"},
        {"the user asset a text", Edit("data/UserSO.json", [](Json& j) { j["currentLevelId"] = "one"; }),
         "data/UserSO.json: currentLevelId: must be a whole number"},
        {"the skin colours a list", Edit("data/RemoteSkins.json", [](Json& j) { j = Json::array(); }),
         "data/RemoteSkins.json: (file): must be a JSON object"},
        {"a hint no object", Edit("remote/tutorial.json", [](Json& j) { j["hints"][0] = 5; }),
         "remote/tutorial.json: hints[0]: is not an object"},
        {"the remote config of the wrong types",
         Edit("remote_config.json", [](Json& j) { j["ads_interval"] = "soon"; j["resume_ads"] = 1; }),
         "remote_config.json: ads_interval: must be a whole number"},
        {"a font atlas of garbage", Replace("fonts/Comfortaa-Bold.texture", [garbage](const std::string& p) { WriteBytes(p, garbage); }),
         "fonts/Comfortaa-Bold.json: atlas: is no texture file"},
        {"a WAV of garbage", Replace("sounds/Ally.wav", [garbage](const std::string& p) { WriteBytes(p, "RIFF" + garbage); }),
         "sounds/Ally.wav: (file): is no readable WAV or OGG clip"},
        {"a FIFO for a level", Replace("levels/level_01.json", [](const std::string& p) { mkfifo(p.c_str(), 0644); }),
         "levels/level_01.json: (file): is not a regular file"},
        {"/dev/zero for the clip list",
         Replace("sounds/sounds.json", [](const std::string& p) { symlink("/dev/zero", p.c_str()); }),
         "sounds/sounds.json: (file): is not a regular file"},
        {"a folder for the atlas index", Replace("ui/atlas.json", [](const std::string& p) { fs::create_directories(p); }),
         "ui/atlas.json: (file): is not a regular file"},
        // Lists under the size cap that would otherwise take gigabytes, or a button, clip or skin each.
        {"5,000,000 empty animations",
         [](const std::string& dir) {
             // 5,000,000 entries of 3 bytes add 15,000,000 bytes, which stays under the 16 MiB cap
             // of 16,777,216, so the limit on entries has to catch this and not the one on size.
             std::string path = dir + "/units/blob.json";
             std::string text = Files::ReadText(path).value();
             std::string empties;
             for (int i = 0; i < 5000000; ++i)
                 empties += "{},";
             // Puts the entries right after the list's opening bracket. Their last comma is
             // followed by the shipped entries, which keeps the text valid JSON as long as the
             // list is not empty.
             text.insert(text.find('[', text.find("\"animations\"")) + 1, empties);
             WriteBytes(path, text);
         },
         "units/blob.json: animations: has more than 64 entries: only the first 64 are read"},
        {"100,000 skins", Edit("data/ShopSO.json", [](Json& j) {
             Json skin = j["listOfSkin"][1];
             for (int i = 0; i < 100000; ++i) {
                 // Ids 100 to 100099 are all different, so the list is too long without repeating
                 // an id among the added skins.
                 skin["idSkin"] = 100 + i;
                 j["listOfSkin"].push_back(skin);
             }
         }),
         "data/ShopSO.json: listOfSkin: has more than 64 entries: only the first 64 are read"},
        {"20,000 sounds", Edit("sounds/sounds.json", [](Json& j) {
             for (int i = 0; i < 20000; ++i)
                 j["sounds"].push_back(j["sounds"][0]);
         }),
         "sounds/sounds.json: sounds: has more than 256 entries: only the first 256 are read"},
        {"20,000 hints", Edit("remote/tutorial.json", [](Json& j) {
             for (int i = 0; i < 20000; ++i)
                 j["hints"].push_back(j["hints"][0]);
         }),
         "remote/tutorial.json: hints: has more than 64 entries: only the first 64 are read"},
        {"a look of 17 MiB",
         Replace("units/blob.json",
                 [](const std::string& p) {
                     // truncate lengthens the file to 17 MiB with zero bytes, giving it the size
                     // without writing the data.
                     WriteBytes(p, "{}");
                     ASSERT_EQ(truncate(p.c_str(), 17 << 20), 0);
                 }),
         "units/blob.json: (file): is larger than 16 MiB"},
    };
}
} // namespace

// For each case the checker must fail and name the damage, the game must run on the same folder,
// and progress saved during that run must load once the shipped content is back.
TEST_F(BadFiles, DamagedContentIsNamedByTheCheckerAndTheGameStillRuns) {
    for (const ContentCase& c : ContentCases()) {
        SCOPED_TRACE(c.name);
        // New folders for each case, so damages do not pile up; declared ahead of the apps, they
        // also outlive them.
        TempDir content, data;
        // Damage is done to a full copy, which leaves the shipped content as it is for the other
        // tests and the last launch.
        fs::copy(ZW_TEST_CONTENT_DIR, content.Path(), fs::copy_options::recursive);
        c.damage(content.Path());

        ContentChecker checker(content.Path());
        // Registers the app's own checks, which has to happen before Run.
        AddContentChecks(checker);
        EXPECT_FALSE(checker.Run());
        // All lines are joined so that a failure prints the full report. Further errors are
        // allowed, as one damage can upset several checks.
        std::string report;
        for (const std::string& line : checker.Errors())
            report += line + "\n";
        EXPECT_NE(report.find(c.report), std::string::npos) << report;

        // The data folder is sound here; only the content is damaged.
        WriteGoodProgress(data);
        {
            auto app = Launch(data.Path(), content.Path(), 10);
            EXPECT_NE(app->Maps()->CurrentLevelGO(), nullptr);
            // Every saved file is written once over the damaged content.
            GameController::UnlockSkin(1);
            GameController::WinGameEvent();
            for (int i = 0; i < 5; ++i)
                app->Frame();
        }
        // With the content mended, all the progress is there.
        auto app = Launch(data.Path(), ZW_TEST_CONTENT_DIR, 10);
        // A list cut short by damaged content, such as the shop's, must not have been saved over
        // what the player had unlocked.
        ExpectProgressOf("");
    }
}
