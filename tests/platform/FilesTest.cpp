/*
 * Tests writing, reading and clearing files in a real folder, with failures provoked through the
 * system itself: size limits, special files and forked processes. The rule behind most of it is
 * that new text goes to a temporary file first and reaches the real path in one step, so a reader
 * finds the whole old text or the whole new one. WriteTemp and CommitTemp expose the two halves,
 * which lets a test stop between them.
 */
#include "StorageTest.h"

#include "platform/Files.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using FilesTest = StorageTest;

TEST_F(FilesTest, CrashBeforeTheRenameLeavesTheOldFileWhole) {
    std::string path = folder.File("USER_DATA.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));

    // Stopping after this call stands in for the crash: the new text is on disk, but under the
    // temporary name.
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
    // If the 4096 bytes were overwritten without being cut off, "next" would be followed by 4092
    // leftover x's. The read-only file would refuse to be opened for writing by an ordinary user,
    // yet the write has to succeed.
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
    // By default SIGXFSZ kills the process. Ignored, it lets the write fail with an error that the
    // code can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The first 64 of 10000 bytes fit, so the failure comes after part of the text is written. The
    // hard limit stays as it was, which is what allows the soft one to be raised again.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = Files::WriteAtomic(path, std::string(10000, 's'));
    // Restored before any check, because the limit holds for the whole process, including a test
    // report written to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(LinesWith(path), 1);
    EXPECT_EQ(Read(path), "the saved skins");
    EXPECT_FALSE(Files::Exists(Files::TempPathFor(path)));
}

TEST_F(FilesTest, EveryCorruptionIsKeptAndNoEarlierCopyIsReplaced) {
    std::string path = folder.File("USER_DATA.json");
    // A folder already has the first name: the bytes still go somewhere.
    ASSERT_EQ(mkdir((path + ".corrupt").c_str(), 0755), 0);

    ASSERT_TRUE(Files::WriteAtomic(path, "first bad"));
    std::string first = Files::KeepAsCorrupt(path, "first bad", true);
    ASSERT_TRUE(Files::WriteAtomic(path, "second bad"));
    std::string second = Files::KeepAsCorrupt(path, "second bad", false);
    // The names in turn: ".corrupt" is taken by the folder, so the first bytes go to ".corrupt.2";
    // the second differ and go to ".corrupt.3"; this call brings bytes already kept and gets
    // ".corrupt.3" back instead of a fourth name.
    std::string again = Files::KeepAsCorrupt(path, "second bad", false);

    EXPECT_EQ(first, path + ".corrupt.2");
    EXPECT_EQ(Read(first), "first bad");
    EXPECT_EQ(second, path + ".corrupt.3");
    EXPECT_EQ(Read(second), "second bad");
    EXPECT_EQ(again, second) << "the same bytes are kept once";
    EXPECT_EQ(Read(path), "second bad") << "a copy leaves the file in place";
    EXPECT_TRUE(lines.empty());
}

TEST_F(FilesTest, ReadsRefuseWhatIsNoRegularFileOrTooLarge) {
    std::string fifo = folder.File("fifo.json");
    // A plain open for reading waits on a fifo until a writer appears, so a reader that did not
    // refuse it could hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string zero = folder.File("zero.json");
    // A device that never runs out of bytes: reading to the end would not finish.
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    std::string huge = folder.File("huge.json");
    ASSERT_TRUE(Files::WriteAtomic(huge, ""));
    // truncate sets the length without writing the bytes. This file is one byte over the limit and
    // the next exactly on it, so the pair pins down that the limit itself is still allowed.
    ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(Files::MAX_READ_BYTES) + 1), 0);
    std::string limit = folder.File("limit.json");
    ASSERT_TRUE(Files::WriteAtomic(limit, ""));
    ASSERT_EQ(truncate(limit.c_str(), static_cast<off_t>(Files::MAX_READ_BYTES)), 0);

    struct Case {
        std::string path;
        const char* problem;
    };
    const Case cases[] = {{fifo, "is not a regular file"},
                          {zero, "is not a regular file"},
                          {folder.Path(), "is not a regular file"},
                          {huge, "is larger than 16 MiB"},
                          {folder.File("gone.json"), "is missing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string problem;
        EXPECT_FALSE(Files::ReadText(c.path, &problem).has_value());
        EXPECT_EQ(problem, c.problem);
    }
    // A refused read would become an empty string here and fail on its size.
    EXPECT_EQ(Files::ReadText(limit).value_or("").size(), Files::MAX_READ_BYTES);
}

TEST_F(FilesTest, TwoWritersOnOneFolderNeverMixTheirFiles) {
    std::string path = folder.File("SKILL_DATA.json");
    const std::string mine(5000, 'a');
    const std::string theirs(3000, 'b');
    // Left uncommitted while the other process writes, so both have work under way for the same
    // path.
    ASSERT_TRUE(Files::WriteTemp(path, mine));

    // A second game window is another process with its own temporary file.
    pid_t other = fork();
    // _exit leaves the child without running destructors or exit handlers, so it neither clears
    // the folder the parent still uses nor reports test results of its own.
    if (other == 0) _exit(Files::WriteAtomic(path, theirs) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Read(path), theirs);

    ASSERT_TRUE(Files::CommitTemp(path));
    EXPECT_EQ(Read(path), mine) << "the last complete write wins whole";
}

TEST_F(FilesTest, TemporaryFilesOfWritersThatDiedAreCleared) {
    // A child that ends at once supplies the id of a process that is no longer there. It has to be
    // waited for: until then it remains as a zombie and its id still counts as in use.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    std::string path = folder.File("USER_DATA.json");
    // The writer's process id is part of the name, which is how a dead writer's file can be told
    // from a live one's. "notes.tmp" has no such id and must be left alone.
    std::string dead = path + "." + std::to_string(gone) + ".tmp";
    std::string live = Files::TempPathFor(path);
    ASSERT_TRUE(Files::WriteAtomic(dead, "half"));
    ASSERT_TRUE(Files::WriteAtomic(live, "mine, still writing"));
    ASSERT_TRUE(Files::WriteAtomic(folder.File("notes.tmp"), "not ours"));

    Files::RemoveStaleTemps(folder.Path());

    EXPECT_FALSE(Files::Exists(dead));
    EXPECT_TRUE(Files::Exists(live));
    EXPECT_TRUE(Files::Exists(folder.File("notes.tmp")));
}

TEST_F(FilesTest, DeletingAMissingFileIsQuiet) {
    std::string path = folder.File("gone.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "x"));
    EXPECT_TRUE(Files::Delete(path));
    // A missing file shows in the return value alone; no line is logged for it, nor for the read
    // that follows.
    EXPECT_FALSE(Files::Delete(path));
    EXPECT_FALSE(Files::ReadText(path).has_value());
    EXPECT_TRUE(lines.empty());
}
