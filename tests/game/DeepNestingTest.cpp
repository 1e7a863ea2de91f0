// Every loader of outside data, given a document nested far deeper than a fuzzer's inputs reach: none
// may crash (a recursive copy, comparison or write runs out of stack), and the game goes on.
#include "game/GameController.h"
#include "game/PrefsSettings.h"
#include "game/SavedRecords.h"
#include "level/LevelData.h"
#include "platform/AudioClip.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/SpriteAtlas.h"
#include "platform/local/EventOutbox.h"
#include "platform/local/LocalAdSettings.h"
#include "platform/local/LocalRemoteConfig.h"
#include "remote/RemoteSkins.h"
#include "screens/TutorialBuilder.h"
#include "services/AudioController.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "world/MapSO.h"

#include <filesystem>
#include <functional>

namespace {

// The opening and closing brackets make the nest 200,000 characters long. Code that takes one
// stack frame per level would need 100,000 frames to walk it.
constexpr int DEPTH = 100000;

// Brackets balance, so a loader meets depth and not a syntax error. At a depth of 3, the key
// "rooms" would give {"rooms": [[[]]]} and an empty key just [[[]]]. The key is pasted in
// unescaped, so it has to be plain text.
std::string Deep(const std::string& key) {
    const std::string nest = std::string(DEPTH, '[') + std::string(DEPTH, ']');
    return key.empty() ? nest : "{\"" + key + "\": " + nest + "}";
}

struct Loader {
    const char* name;
    const char* file; // in the data folder, or "content/..." in the content folder
    const char* key;  // where the depth goes; empty: the whole document
    // Gets the path the document was written to. Loaders that find their file by themselves ignore
    // it.
    std::function<void(const std::string& path)> load;
};

} // namespace

class DeepNestingTest : public EngineTest {
protected:
    // The content folder is set for the whole process, so it is pointed back at the shared test
    // content for the tests that follow. This body runs before the member below is destroyed.
    ~DeepNestingTest() override { ContentFolder::Init(ZW_TEST_CONTENT_DIR); }
    TempDir content;
};

TEST_F(DeepNestingTest, NoLoaderFallsOverOnAHundredThousandLevels) {
    ContentFolder::Init(content.Path());
    const Loader loaders[] = {
        {"user data", "USER_DATA.json", "currentLevel",
         [](const std::string&) { PrefsSettings::LoadJson<GameController::UserData>(GameController::FILE_USER_DATA); }},
        {"shop data", "SHOP_DATA.json", "listOfSkinData",
         [](const std::string&) { PrefsSettings::LoadJson<GameController::ShopData>(GameController::FILE_SHOP_DATA); }},
        {"skill data", "SKILL_DATA.json", "listOfSkillData",
         [](const std::string&) {
             PrefsSettings::LoadJson<GameController::RemoteSkillData>(GameController::FILE_SKILL_DATA);
         }},
        {"prefs", "prefs.json", "junk",
         [](const std::string&) {
             // The reload comes first, so that the set works on the deep document and not on
             // values held from before.
             Prefs::Reload();
             Prefs::SetInt("First_Time_Play", 1);
         }},
        {"level", "content/levels/level_01.json", "rooms",
         [](const std::string& path) {
             std::vector<ContentProblem> problems;
             LevelData::Load(path, problems);
         }},
        {"catalogue", "content/levels/catalogue.json", "levels", [](const std::string&) { MapSO::LoadFromContent(); }},
        {"atlas index", "content/ui/atlas.json", "sprites", [](const std::string& path) { SpriteAtlas().LoadIndex(path); }},
        {"sounds list", "content/sounds/sounds.json", "sounds",
         [](const std::string&) { AudioController().LoadAuthoredLists(); }},
        {"remote config", "remote_config.json", "ads_interval",
         [](const std::string&) { LocalRemoteConfig().Fetch(0.0); }},
        {"remote config cache", "remote_config_cache.json", "active",
         [](const std::string&) { LocalRemoteConfig().GetValue("ads_interval"); }},
        {"ad network", "ad_network.json", "fill_rate", [](const std::string&) { LocalAdSettings::Load(); }},
        {"event queue", "analytics_queue.json", "",
         [](const std::string&) { EventOutbox("analytics.jsonl", "analytics_queue.json").Flush(); }},
        {"remote skins", "content/data/RemoteSkins.json", "Default",
         [](const std::string&) {
             // Skins remembered from earlier would answer without the file being read, so they are
             // dropped first.
             RemoteSkins::Forget();
             RemoteSkins::TextureFor("Default");
         }},
        {"tutorial", "content/remote/tutorial.json", "hints",
         [this](const std::string&) { TutorialBuilder::Build(GetScene(), static_cast<RemoteController*>(nullptr)); }},
    };
    for (const Loader& loader : loaders) {
        const std::string file = loader.file;
        // A match at position 0 makes this a prefix test, and 8 is the length of "content/". So
        // "content/levels/level_01.json" lands in the temporary content folder as
        // "levels/level_01.json", while "prefs.json" goes to the data folder.
        const std::string path = file.rfind("content/", 0) == 0 ? content.File(file.substr(8)) : DataFolder::File(file);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // A failed write ends the test here, because a loader that finds no file would prove
        // nothing about depth.
        ASSERT_TRUE(Files::WriteAtomic(path, Deep(loader.key))) << loader.name;
        loader.load(path);
        // What a loader returns is not checked: a crash would end the process, so getting here is
        // the result.
        SUCCEED() << loader.name;
    }
    RemoteSkins::Forget();
    Prefs::Reload();
}
