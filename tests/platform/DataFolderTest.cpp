/*
 * Checks where the data and content folders are taken from: a path passed to Init wins over the
 * environment variable. Init can be called again, and each call chooses afresh, which lets one
 * test walk through several sources.
 */
#include "platform/DataFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        // The old value is copied because setenv may invalidate what getenv returned. _had keeps a
        // variable that was unset apart from one that was set but empty.
        if (const char* old = std::getenv(name)) _old = old, _had = true;
        setenv(name, value.c_str(), 1);
    }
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
