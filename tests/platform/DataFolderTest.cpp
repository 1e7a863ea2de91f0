#include "platform/DataFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // No value: the variable is unset for the test.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old, _had = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv() { _had ? setenv(_name, _old.c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::string _old;
    bool _had = false;
};
} // namespace

TEST(DataFolder, FlagBeatsEnvironmentAndAMissingFolderIsCreated) {
    TempDir root;
    ScopedEnv env("ZAPWELL_DATA_DIR", root.File("from-env/"));

    DataFolder::Init(root.File("from-flag/nested/"));
    // The trailing slash is dropped and both missing levels are created.
    EXPECT_EQ(DataFolder::Path(), root.File("from-flag/nested"));
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));
    EXPECT_EQ(DataFolder::File("prefs.json"), root.File("from-flag/nested/prefs.json"));

    DataFolder::Init();
    EXPECT_EQ(DataFolder::Path(), root.File("from-env"));
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));
}

// A service started as root with HOME="" (or a relative HOME) must not make its folder under "/" or
// wherever it happens to run: the account's home stands in.
TEST(DataFolder, AnEmptyOrRelativeHomeNeverPutsTheFolderUnderTheRoot) {
    const passwd* account = getpwuid(getuid());
    ASSERT_TRUE(account && account->pw_dir[0] == '/');
    const std::string home = account->pw_dir;
    for (const char* value : {"", "relative/home"}) {
        SCOPED_TRACE(std::string("HOME=\"") + value + "\"");
        ScopedEnv data("ZAPWELL_DATA_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv env("HOME", value);
        DataFolder::Init();
        EXPECT_EQ(DataFolder::Path(), home + "/.local/share/Zapwell/Zapwell");
    }
    TempDir other;
    DataFolder::Init(other.Path());
}

TEST(ContentFolder, FlagThenEnvironmentThenTheBuildsOwnFolder) {
    TempDir root;
    ContentFolder::Init(root.File("flag"));
    EXPECT_EQ(ContentFolder::File("levels/level_1.json"), root.File("flag/levels/level_1.json"));
    {
        // Scoped so that the old value is back before the next Init.
        ScopedEnv env("ZAPWELL_CONTENT_DIR", root.File("env"));
        ContentFolder::Init();
        EXPECT_EQ(ContentFolder::Path(), root.File("env"));
    }
    ScopedEnv none("ZAPWELL_CONTENT_DIR", "");
    ContentFolder::Init();
    EXPECT_EQ(ContentFolder::Path(), ZW_TEST_CONTENT_DIR);
}
