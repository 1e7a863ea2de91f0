#pragma once
// The level catalogue: the authored levels in id order and the survival arena's template.
#include "game/Level.h"
#include "platform/Template.h"

#include <string>
#include <vector>

class MapSO {
public:
    Template SurvivalMap;
    std::vector<Level> ListOfLevel;

    MapSO() = default;

    // Reads content/levels/catalogue.json and every file it names from the content folder. A missing or
    // broken file is logged in one line and leaves its entry without a template.
    static MapSO LoadFromContent();

    int AmountOfLevel() const { return _amountOfLevel; }
    void SetAmountOfLevel(int amount) { _amountOfLevel = amount; }

    // Authoring tool: AmountOfLevel entries with ids 1, 2, 3... and no template.
    void CreateListLevel();
    // Authoring tool: one more entry with the next id and no template.
    void AddLevelToList();

private:
    int _amountOfLevel = 0;
};
