/*
 * Checks that a log line goes to the registered sinks and to the file set at that moment, and that
 * a sink can be removed from inside its own call.
 */
#include "platform/Log.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Log, LinesReachSinksAndTheFileUntilRemoved) {
    TempDir folder;
    std::vector<std::string> seen;
    Log::SetQuiet(true);
    int sink = Log::AddSink([&](const std::string& line) { seen.push_back(line); });
    Log::SetFile(folder.File("run.log"));

    Log::Info("===> Start Game");
    Log::Info("Enter Room");
    // Only the sink goes here, so "Clear Room" still reaches the file.
    Log::RemoveSink(sink);
    Log::Info("Clear Room");
    Log::SetFile("");
    Log::SetQuiet(false);

    EXPECT_EQ(seen, (std::vector<std::string>{"===> Start Game", "Enter Room"}));
    EXPECT_EQ(Files::ReadText(folder.File("run.log")).value_or(""),
              "===> Start Game\nEnter Room\nClear Room\n");
}

TEST(Log, SinkMayRemoveItselfWhileItRuns) {
    Log::SetQuiet(true);
    int calls = 0;
    int id = 0;
    // The id is captured by reference because AddSink returns it only after the lambda has been
    // made.
    id = Log::AddSink([&](const std::string&) {
        ++calls;
        Log::RemoveSink(id);
    });
    Log::Info("one");
    Log::Info("two");
    Log::SetQuiet(false);
    EXPECT_EQ(calls, 1);
}
