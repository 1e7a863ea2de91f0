#pragma once
// A fresh data folder and an empty preference store per test, with the log lines caught.
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        _sink = Log::AddSink([this](const std::string& line) { lines.push_back(line); });
        DataFolder::Init(folder.Path());
        Prefs::SetKnownKeys({});
        Prefs::Reload();
    }

    void TearDown() override {
        Log::RemoveSink(_sink);
        Log::SetQuiet(false);
    }

    // Log lines that mention text.
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::string Read(const std::string& path) const { return Files::ReadText(path).value_or("<missing>"); }

    TempDir folder;
    std::vector<std::string> lines;

private:
    int _sink = 0;
};
