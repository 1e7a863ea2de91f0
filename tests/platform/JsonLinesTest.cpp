#include "platform/local/JsonLines.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/local/LocalAnalytics.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <string>

class JsonLinesTest : public EngineTest {
protected:
    // The "i" parameter of every line, in order; -1 for a line that does not parse.
    std::vector<int64_t> Indices(const std::string& name) {
        std::vector<int64_t> found;
        std::istringstream lines(Files::ReadText(DataFolder::File(name)).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            auto record = nlohmann::json::parse(line, nullptr, false);
            found.push_back(record.is_discarded() ? -1 : record["params"].value("i", int64_t{-2}));
        }
        return found;
    }
};

// A phone's browser keeps the event logs in the same storage quota as the saved games: they must stop growing.
TEST_F(JsonLinesTest, AnEventLogKeepsItsNewestRecordsInTwoBoundedFiles) {
    LocalAnalytics analytics;
    const int64_t events = 12000; // about four times what one file holds
    for (int64_t i = 0; i < events; ++i)
        analytics.LogEvent("level_start", "i", i);

    const std::string name = LocalAnalytics::FILE_NAME;
    const auto current = Indices(name);
    const auto older = Indices(name + ".old");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back(), events - 1);
    // The two files run on without a gap or a torn line: the old one ends where the current one starts.
    EXPECT_EQ(older.back() + 1, current.front());
    for (size_t k = 1; k < current.size(); ++k)
        ASSERT_EQ(current[k], current[k - 1] + 1);
    for (size_t k = 1; k < older.size(); ++k)
        ASSERT_EQ(older[k], older[k - 1] + 1);
    const size_t oneRecord = 200;
    EXPECT_LE(Files::ReadText(DataFolder::File(name))->size(), JsonLines::MAX_BYTES + oneRecord);
    EXPECT_LE(Files::ReadText(DataFolder::File(name + ".old"))->size(), JsonLines::MAX_BYTES + oneRecord);
}

// An event log is appended to at every start: a link in its place is not followed out of the data folder,
// and a FIFO (which a blocking open would wait on forever) or a folder is moved aside for a new log.
TEST_F(JsonLinesTest, AnEventLogNeverWritesThroughALinkNorWaitsOnAFifo) {
    TempDir outside;
    const std::string theirs = outside.File("notes.txt");
    ASSERT_TRUE(Files::WriteAtomic(theirs, "a person's notes\n"));
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> put;
    };
    const Case cases[] = {
        {"a link to a file outside", [&](const std::string& p) { ASSERT_EQ(symlink(theirs.c_str(), p.c_str()), 0); }},
        {"a dangling link", [&](const std::string& p) { ASSERT_EQ(symlink(outside.File("new").c_str(), p.c_str()), 0); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = DataFolder::File(LocalAnalytics::FILE_NAME);
        c.put(path);
        LocalAnalytics analytics;
        analytics.LogEvent("level_start", "i", int64_t{1});
        analytics.LogEvent("level_start", "i", int64_t{2});

        EXPECT_EQ(Indices(LocalAnalytics::FILE_NAME), (std::vector<int64_t>{1, 2}));
        struct stat st {};
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "a log of its own";
        EXPECT_TRUE(Files::Exists(path + ".corrupt")) << "what had the name is kept aside";
        EXPECT_EQ(Files::ReadText(theirs).value_or(""), "a person's notes\n");
        EXPECT_FALSE(Files::Exists(outside.File("new")));
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".corrupt");
    }
}
