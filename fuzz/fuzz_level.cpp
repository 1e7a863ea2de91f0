// A level file, as the game reads it and as the content checker checks it against the shipped content.
#include "FuzzFolders.h"
#include "game/ContentChecker.h"
#include "level/LevelChecker.h"
#include "level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    static ContentChecker checker(FuzzFolders::ShippedContent());
    const std::string path = FuzzFolders::WriteContent("levels/level_fuzz.json", data, size);
    std::vector<ContentProblem> problems;
    if (auto level = LevelData::Load(path, problems)) {
        LevelChecker::CheckLevel(*level, checker, problems);
        LevelChecker::CheckArena(*level, checker, problems);
    }
    return 0;
}
