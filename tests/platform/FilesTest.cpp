#include "StorageTest.h"

#include "platform/Files.h"

#include <csignal>
#include <sys/resource.h>

using FilesTest = StorageTest;

TEST_F(FilesTest, CrashBeforeTheRenameLeavesTheOldFileWhole) {
    std::string path = folder.File("USER_DATA.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));

    ASSERT_TRUE(Files::WriteTemp(path, "new, but the power went out"));
    EXPECT_EQ(Read(path), "old");

    ASSERT_TRUE(Files::CommitTemp(path));
    EXPECT_EQ(Read(path), "new, but the power went out");
    EXPECT_FALSE(Files::Exists(Files::TempPathFor(path)));
}

TEST_F(FilesTest, StaleTemporaryFileDoesNotLeakIntoTheNextWrite) {
    struct Case {
        const char* name;
        std::string stale;
        bool readOnly;
    };
    const Case cases[] = {
        {"longer than the next text", std::string(4096, 'x'), false},
        {"read-only", "half a fi", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder.File("SKILL_DATA.json");
        ASSERT_TRUE(Files::WriteAtomic(path, "old"));
        ASSERT_TRUE(Files::WriteAtomic(Files::TempPathFor(path), c.stale));
        if (c.readOnly) chmod(Files::TempPathFor(path).c_str(), 0444);

        EXPECT_EQ(Read(path), "old");
        ASSERT_TRUE(Files::WriteAtomic(path, "next"));
        EXPECT_EQ(Read(path), "next");
        EXPECT_FALSE(Files::Exists(Files::TempPathFor(path)));
    }
}

TEST_F(FilesTest, WriteIntoAFolderThatCannotExistFailsAndSaysWhere) {
    // Root ignores permissions, so the folder is made impossible instead: its parent is a file.
    ASSERT_TRUE(Files::WriteAtomic(folder.File("blocker"), "a plain file"));
    std::string path = folder.File("blocker/prefs.json");

    EXPECT_FALSE(Files::WriteAtomic(path, "{}"));
    EXPECT_EQ(LinesWith(path), 1);
    EXPECT_EQ(Read(folder.File("blocker")), "a plain file");
}

TEST_F(FilesTest, DiskFullMidWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    std::string path = folder.File("SHOP_DATA.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "the saved skins"));

    // A file-size limit makes the kernel refuse the write part way, as a full disk does.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = Files::WriteAtomic(path, std::string(10000, 's'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(LinesWith(path), 1);
    EXPECT_EQ(Read(path), "the saved skins");
    EXPECT_FALSE(Files::Exists(Files::TempPathFor(path)));
}

TEST_F(FilesTest, KeepAsCorruptMovesTheFileAsideReplacingAnOlderCopy) {
    std::string path = folder.File("USER_DATA.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "first bad"));
    Files::KeepAsCorrupt(path);
    ASSERT_TRUE(Files::WriteAtomic(path, "second bad"));
    Files::KeepAsCorrupt(path);

    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(Read(path + ".corrupt"), "second bad");
}

TEST_F(FilesTest, DeletingAMissingFileIsQuiet) {
    std::string path = folder.File("gone.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "x"));
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Delete(path));
    EXPECT_FALSE(Files::ReadText(path).has_value());
    EXPECT_TRUE(lines.empty());
}
