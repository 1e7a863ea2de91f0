#pragma once
// The catalogue file (content/levels/catalogue.json): the level ids with their files, and the arena's file.
#include "level/LevelData.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct LevelCatalogue {
    struct Entry {
        int id = 0;
        std::string file; // relative to the catalogue's folder
    };

    static constexpr const char* FILE_NAME = "levels/catalogue.json";
    // Bounds of what a catalogue may list: more entries are reported and not read.
    static constexpr int MAX_LEVEL_ID = 1000000000;
    static constexpr size_t MAX_ENTRIES = 1000;

    std::vector<Entry> levels;
    std::string arena;
    int amountOfLevel = 0; // for the authoring tool; the number of entries when absent

    static LevelCatalogue FromJson(const nlohmann::json& json, std::vector<ContentProblem>& problems);
};
