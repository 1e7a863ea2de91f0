// Replays played by the game binary itself, as a developer plays one from a fault report.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Runs the game binary through a shell and judges each run by its exit status and printed text.
// The tests expect status 0 when the recorded states match or a cut-off file plays up to its
// damage, 3 when a state differs, and 2 when a file is refused. Most tests first record level 1
// into their own temporary folder, then play that recording back, whole or with its text edited.
// Edits go through Read, Lines, Joined and Write, so they depend on the exact spelling of the
// recorded lines.
struct Outcome {
    int status = -1;
    std::string output;
};

// A file that can't be opened reads as an empty string, so a missing recording shows up only in
// the checks that follow.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next run opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// Each call overwrites the same out.txt in the folder, so the output is read back before
// returning.
Outcome Zapwell(const TempDir& dir, const std::string& flags) {
    const std::string out = dir.File("out.txt");
    const std::string command = std::string(ZW_ZAPWELL_BINARY) + " " + flags + " > " + out + " 2>&1";
    const int status = std::system(command.c_str());
    // The exit code is meaningful only after a normal exit; otherwise the status is -1, which no
    // test expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out)};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Ends every line with a newline, even if the text given to Lines had none after its last.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

// A short recorded autoplay of level 1 from a fresh data folder.
std::string RecordLevelOne(const TempDir& dir) {
    std::filesystem::create_directories(dir.File("data"));
    const std::string replay = dir.File("level1.replay");
    Outcome run = Zapwell(dir, "--headless --autoplay --levels 1 --data-dir " + dir.File("data") +
                                   " --record " + replay);
    // An ASSERT can't be used in a function that returns a value, so a failed recording is
    // reported here and the caller still gets the path.
    EXPECT_EQ(run.status, 0) << run.output;
    return replay;
}
} // namespace

TEST(Replay, ARecordedRunPlaysBackWithEveryStateTheSame) {
    TempDir dir;
    const std::string replay = RecordLevelOne(dir);
    const std::string text = Read(replay);
    EXPECT_NE(text.find("\"state\""), std::string::npos);
    EXPECT_NE(text.find("{\"end\":"), std::string::npos);
    Outcome run = Zapwell(dir, "--headless --replay " + replay);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("every one the same"), std::string::npos) << run.output;
}

TEST(Replay, AStateThatDiffersStopsTheRunWithItsFrameAndField) {
    TempDir dir;
    const std::string replay = RecordLevelOne(dir);
    // The first unit's recorded height at frame 300 is off by a centimetre, as a change of rules would leave
    // it.
    std::vector<std::string> lines = Lines(Read(replay));
    bool planted = false;
    for (std::string& line : lines) {
        // Matches only at the start of the line, and the comma keeps frame 3000 from passing as
        // 300.
        if (line.rfind("{\"f\":300,", 0) != 0) continue;
        const std::string field = ".pos.y\":";
        const size_t at = line.find(field);
        ASSERT_NE(at, std::string::npos) << line;
        // The inserted text marks where the number starts: a value of 1.5 becomes 0.01+1.5, and
        // everything from the mark to the next comma or brace is then replaced by 123.25.
        line.insert(at + field.size(), "0.01+");
        const size_t plus = line.find("0.01+");
        const size_t end = line.find_first_of(",}", plus);
        line.replace(plus, end - plus, "123.25");
        planted = true;
    }
    // Without this, a recording with no line for frame 300 would be played back unchanged.
    ASSERT_TRUE(planted);
    const std::string changed = dir.File("changed.replay");
    Write(changed, Joined(lines));
    Outcome run = Zapwell(dir, "--headless --replay " + changed);
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("the state differs at frame 300"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(".pos.y: recorded 123.25, replayed "), std::string::npos) << run.output;
}

TEST(Replay, AMovedTapIsCaughtAtTheNextCheckWithTheFieldsItChanged) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("data"));
    const std::string replay = dir.File("taps.replay");
    // The start screen's PLAY tapped by the platform (a window's mouse), then the level runs on its own.
    std::string header = Lines(Read(RecordLevelOne(dir)))[0];
    const size_t flags = header.find("\"autoplay\":1");
    ASSERT_NE(flags, std::string::npos);
    // Both spellings are 12 characters long, so the rest of the header stays as recorded.
    header.replace(flags, 12, "\"autoplay\":0");
    std::string taps = header + "\n";
    taps += "{\"f\":290,\"ev\":[[1,0,270.0,200.0],[0,0,270.0,200.0],[2,0,270.0,200.0]]}\n";
    // This input holds no states; playing it with --record writes the replay that has them.
    taps += "{\"end\":700}\n";
    Write(dir.File("taps.input"), taps);
    Outcome made = Zapwell(dir, "--headless --replay " + dir.File("taps.input") + " --record " + replay);
    ASSERT_EQ(made.status, 0) << made.output;
    // The unmoved replay must pass first, so that the later failure comes from the moved tap
    // alone.
    EXPECT_EQ(Zapwell(dir, "--headless --replay " + replay).status, 0);

    std::string moved = Read(replay);
    const size_t tap = moved.find("{\"f\":290,");
    ASSERT_NE(tap, std::string::npos);
    // The tap moves from frame 290 to 291, and the difference is expected at the state check of
    // frame 300.
    moved.replace(tap, 9, "{\"f\":291,");
    Write(dir.File("moved.replay"), moved);
    Outcome run = Zapwell(dir, "--headless --replay " + dir.File("moved.replay"));
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("the state differs at frame 300"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("recorded "), std::string::npos) << run.output;
}

TEST(Replay, DamagedFilesAreRefusedInOneLineOrPlayedUpToTheDamage) {
    TempDir dir;
    const std::vector<std::string> good = Lines(Read(RecordLevelOne(dir)));
    ASSERT_GT(good.size(), 4u);
    struct Case {
        const char* name;
        std::string text;
        int status;
        const char* says;
    };
    const std::string header = good[0];
    std::string hostile = header;
    // Relies on the recorded header having an empty files object, 10 characters long; if it were
    // absent, replace would throw.
    hostile.replace(hostile.find("\"files\":{}"), 10,
                    "\"files\":{\"../escaped.json\":\"e30=\",\"a/b.json\":\"e30=\"}");
    const Case cases[] = {
        {"empty", "", 2, "is empty"},
        {"not a replay", "{\"hello\":1}\n", 2, "is no replay of this format"},
        {"garbage", "\x01\x02\x03 not json\n", 2, "is no replay of this format"},
        {"header without a seed", "{\"zapwellReplay\":1,\"width\":540,\"height\":960}\n", 2,
         "without its seed"},
        {"damaged saved file", header.substr(0, header.size() - 2) + "\"X.json\":\"!!\"}}\n", 2,
         "damaged saved file"},
        {"damaged line in the middle", header + "\n{\"f\":\"x\"}\n" + good[1] + "\n", 2, "damaged line 2"},
        {"an event of no kind", header + "\n{\"f\":5,\"ev\":[[99,0,1,1]]}\n" + good[1] + "\n", 2,
         "damaged line 2"},
        {"cut short by a crash", header + "\n" + good[1] + "\n" + good[2].substr(0, good[2].size() / 2), 0,
         "state checks, every one the same"},
        {"names leading out of the folder", hostile + "\n" + good[1] + "\n{\"end\":10}\n", 0,
         "every one the same"},
    };
    for (const Case& c : cases) {
        Write(dir.File("case.replay"), c.text);
        Outcome run = Zapwell(dir, "--headless --replay " + dir.File("case.replay"));
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.name << "\n" << run.output;
    }
    // That case exits with 0, so its status can't tell whether the file was written here.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "escaped.json"));
}

TEST(Replay, EveryReplayOfTheCorpusPlaysBackWithTheSameStates) {
    TempDir dir;
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZW_REPLAY_CORPUS_DIR)) {
        if (entry.path().extension() != ".replay") continue;
        Outcome run = Zapwell(dir, "--headless --replay " + entry.path().string());
        EXPECT_EQ(run.status, 0) << entry.path() << "\n" << run.output;
        EXPECT_NE(run.output.find("every one the same"), std::string::npos) << entry.path() << "\n"
                                                                            << run.output;
        ++played;
    }
    // An empty folder would otherwise pass without playing anything.
    EXPECT_GT(played, 0) << "no replay in " << ZW_REPLAY_CORPUS_DIR;
}
