#include "platform/Files.h"
#include "platform/render/ProgramCache.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {
// A windowed start on the offscreen driver drawing the start screen; its log lines land in `log`.
int Start(const TempDir& data, const std::string& shot, const std::string& log) {
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " --stepped-clock --frames 3 --data-dir " +
                                data.Path() + " --screenshot " + shot + " >" + log + " 2>&1";
    return std::system(command.c_str());
}
} // namespace

TEST(ProgramCacheTest, EntriesHoldTheirKeyAndRefuseAnyOtherBytes) {
    ProgramCache::Entry entry;
    entry.key = ProgramCache::Hash("driver\0sources");
    entry.format = 0x875F;
    entry.binary = std::string("\0\1binary\xff", 9);
    const std::string file = ProgramCache::Encode(entry);
    ProgramCache::Entry back;
    ASSERT_TRUE(ProgramCache::Decode(file, entry.key, back));
    EXPECT_TRUE(back.binary == entry.binary && back.format == entry.format);
    EXPECT_FALSE(ProgramCache::Decode(file, entry.key + 1, back)) << "another driver or other sources";
    EXPECT_FALSE(ProgramCache::Decode(file.substr(0, file.size() - 1), entry.key, back)) << "cut short";
    EXPECT_FALSE(ProgramCache::Decode(file + "x", entry.key, back)) << "bytes beyond";
    EXPECT_FALSE(ProgramCache::Decode("", entry.key, back));
    EXPECT_FALSE(ProgramCache::Decode("ZWPB" + file.substr(4, 12) + std::string(4, '\0'), entry.key, back)) << "empty";
}

// The first start keeps each program's binary in the data folder; later starts link from it, and a cache
// that is damaged, stale, of another program or no file at all falls back to compiling: every start draws
// the same picture, and a bad entry is replaced by a sound one.
TEST(ProgramCacheTest, ADamagedOrStaleCacheFallsBackToCompiling) {
    TempDir data;
    const std::string first = data.File("first.png"), log = data.File("log.txt");
    ASSERT_EQ(Start(data, first, log), 0);
    const std::string litFile = data.File("shader_lit.bin"), skyFile = data.File("shader_sky.bin");
    if (!fs::exists(litFile)) GTEST_SKIP() << "this driver hands out no program binaries";
    ASSERT_TRUE(fs::exists(skyFile) && fs::exists(data.File("shader_ui.bin")));
    const std::string sound = Files::ReadText(litFile).value_or("");
    const std::string picture = Files::ReadText(first).value_or("");
    ASSERT_FALSE(sound.empty() || picture.empty());

    using Damage = std::function<void()>;
    auto write = [&](const std::string& bytes) { return [&, bytes] { ASSERT_TRUE(Files::WriteAtomic(litFile, bytes)); }; };
    const struct {
        const char* name;
        Damage damage;
        bool replaced; // a sound entry is written in its place
    } cases[] = {
        {"the cache as it was written", [] {}, false},
        {"garbage", write(std::string(4000, '\x5a')), true},
        {"cut short", write(sound.substr(0, sound.size() / 2)), true},
        {"the driver's bytes damaged", write(sound.substr(0, 20) + std::string(sound.size() - 20, '\x01')), true},
        {"another program's entry", [&] { ASSERT_TRUE(Files::WriteAtomic(litFile, Files::ReadText(skyFile).value_or(""))); }, true},
        {"a folder", [&] { fs::remove(litFile); fs::create_directories(litFile); }, false},
        {"a FIFO", [&] { fs::remove_all(litFile); ASSERT_EQ(mkfifo(litFile.c_str(), 0600), 0); }, false},
    };
    for (const auto& c : cases) {
        c.damage();
        const std::string shot = data.File("shot.png");
        ASSERT_EQ(Start(data, shot, log), 0) << c.name;
        EXPECT_TRUE(Files::ReadText(shot).value_or("") == picture) << c.name << ": the same picture";
        if (c.replaced) {
            EXPECT_TRUE(Files::ReadText(litFile).value_or("") == sound) << c.name;
        }
    }
}
