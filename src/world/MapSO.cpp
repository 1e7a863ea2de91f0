/*
 * Turns the level catalogue on disk into a map object. The catalogue is parsed first, then each
 * level file it names is loaded into a template, and the arena's file comes last. Problems are
 * logged instead of stopping the load, so the caller gets a map back even when the catalogue
 * cannot be read. The two list-making methods at the end fill the same list without reading files.
 */
#include "world/MapSO.h"

#include "level/LevelCatalogue.h"
#include "level/LevelData.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "world/LevelBuilder.h"

#include <memory>

namespace {
constexpr const char* LEVELS_FOLDER = "levels/";

// Spells out only the first problem; with three problems the line ends in "(and 2 more)".
void LogProblems(const std::string& file, const std::vector<ContentProblem>& problems) {
    if (problems.empty()) return;
    std::string line = "Level file " + file + ": " + problems.front().field + " " + problems.front().message;
    if (problems.size() > 1) line += " (and " + std::to_string(problems.size() - 1) + " more)";
    Log::Info(line);
}

std::shared_ptr<const LevelData> LoadLevelFile(const std::string& file) {
    std::vector<ContentProblem> problems;
    auto data = LevelData::Load(ContentFolder::File(LEVELS_FOLDER + file), problems);
    LogProblems(LEVELS_FOLDER + file, problems);
    if (!data) return nullptr;
    return std::make_shared<const LevelData>(std::move(*data));
}
} // namespace

MapSO MapSO::LoadFromContent() {
    MapSO map;
    std::string path = ContentFolder::File(LevelCatalogue::FILE_NAME);
    auto text = Files::ReadText(path);
    if (!text) {
        Log::Info("No level catalogue at " + path + ": no level to play");
        return map;
    }
    auto json = JsonText::ParseOrDiscarded(*text);
    std::vector<ContentProblem> problems;
    LevelCatalogue catalogue = LevelCatalogue::FromJson(json, problems);
    LogProblems(LevelCatalogue::FILE_NAME, problems);
    // Copied from the catalogue, not counted from the list built below.
    map._amountOfLevel = catalogue.amountOfLevel;
    for (const auto& entry : catalogue.levels) {
        auto data = LoadLevelFile(entry.file);
        // A level that fails to load keeps its id and its place in the list.
        if (data)
            map.ListOfLevel.emplace_back(
                entry.id, LevelBuilder::LevelTemplate("Level_" + std::to_string(entry.id), data), data);
        else
            map.ListOfLevel.emplace_back(entry.id, Template());
    }
    if (!catalogue.arena.empty())
        if (auto arena = LoadLevelFile(catalogue.arena))
            map.SurvivalMap = LevelBuilder::ArenaTemplate("Arena", arena);
    return map;
}

void MapSO::CreateListLevel() {
    ListOfLevel.clear();
    for (int id = 1; id <= _amountOfLevel; ++id)
        ListOfLevel.emplace_back(id, Template());
}

void MapSO::AddLevelToList() {
    // Size plus one is the next id only while the ids run from 1 without gaps.
    ListOfLevel.emplace_back(static_cast<int>(ListOfLevel.size()) + 1, Template());
}
