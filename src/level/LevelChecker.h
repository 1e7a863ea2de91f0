#pragma once
// The checks of the level catalogue, every level file and the arena's file.
#include "level/LevelData.h"

#include <string>
#include <vector>

class ContentChecker;

class LevelChecker {
public:
    // Checks content/levels/catalogue.json and every file it names.
    static void CheckAll(ContentChecker& checker);
    // The faults of one parsed level, after those of its parsing.
    static void CheckLevel(const LevelData& level, const ContentChecker& checker,
                           std::vector<ContentProblem>& problems);
    static void CheckArena(const LevelData& arena, const ContentChecker& checker,
                           std::vector<ContentProblem>& problems);
};
