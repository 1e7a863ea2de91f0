#pragma once
// What a data folder holds after a kill: the player's progress read from the saved files, and every
// fault found (a file that does not parse, a .corrupt copy, a broken event line, an event sent twice).
#include <set>
#include <string>
#include <vector>

struct SavedState {
    int level = 0;
    int skillInProgress = 0;
    int highScore = 0;
    std::vector<bool> skinsUnlocked;
    std::vector<double> skillPercents;
    std::vector<bool> skillsUnlocked;
    std::set<std::string> eventIds; // of analytics.jsonl and attribution.jsonl
    int tornEventLines = 0;         // a last line cut by the kill (allowed: it is never read back)
    std::vector<std::string> faults;

    // Reads and checks every file of the folder.
    static SavedState Read(const std::string& folder);
    // The ways later went back from earlier: a level, a score, a skin or a skill lost.
    static std::vector<std::string> Regressions(const SavedState& earlier, const SavedState& later);
};
