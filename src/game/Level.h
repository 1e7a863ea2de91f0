#pragma once
// One authored level of the catalogue: its id and its template.
#include "platform/Template.h"

#include <memory>

struct LevelData;

struct Level {
    int idLevel = 0;
    Template levelTemplate;
    // The parsed level file the template builds from, so the catalogue can tell a boss level without
    // copying its template. None for a template that is no level.
    std::shared_ptr<const LevelData> levelData;

    Level(int id, Template levelTemplate, std::shared_ptr<const LevelData> data = nullptr)
        : idLevel(id), levelTemplate(std::move(levelTemplate)), levelData(std::move(data)) {}
};
