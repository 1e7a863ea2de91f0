#include "platform/local/JsonLines.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/local/LocalAnalytics.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>
#include <sstream>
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
