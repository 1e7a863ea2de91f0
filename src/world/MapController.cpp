/*
 * Keeps at most one map copy, a level or the arena, and chooses the template for a level number.
 * Numbers within the catalogue's size are looked up by id, and higher ones are drawn from the boss
 * and normal lists. Init fills those lists, so it has to run before a higher number is loaded. The
 * chosen template is a pointer into the catalogue or a list and is used at once.
 */
#include "world/MapController.h"

#include "level/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <cstdint>
#include <cstdlib>

MapController* MapController::mapController = nullptr;

namespace {
constexpr int BOSS_LEVEL_EVERY = 8;
} // namespace

void MapController::Awake() {
    mapController = this;
}

void MapController::OnDestroy() {
    // Another controller may have taken the place in its own Awake; its pointer must survive the
    // end of this one.
    if (mapController == this) mapController = nullptr;
}

void MapController::Init() {
    GetNormalAndBossLevelList();
}

void MapController::GetNormalAndBossLevelList() {
    // Emptying both lists first lets Init run again without listing a level twice.
    _listOfBossLevel.clear();
    _listOfNormalLevel.clear();
    if (!_mapSO) return;
    for (const Level& level : _mapSO->ListOfLevel) {
        // Only a level template carries a unit registry; anything else joins neither list.
        if (!level.levelData || !level.levelTemplate.Valid()) continue;
        if (level.levelData->haveBoss)
            _listOfBossLevel.push_back(level.levelTemplate);
        else
            _listOfNormalLevel.push_back(level.levelTemplate);
    }
}

// Takes the pointer by reference and nulls the member itself, so a second call does nothing.
void MapController::DestroyCopy(GameObject*& copy) {
    if (!copy) return;
    Scene::Current().Destroy(copy);
    copy = nullptr;
}

void MapController::CurrentLevel(int id) {
    // Both copies go before a template is chosen, so when none is found no map is left.
    DestroyCopy(_survivalMapGO);
    DestroyCopy(_currentLevelGO);
    const Template* chosen = ChooseLevelTemplate(id);
    if (!chosen) {
        Log::Info("No level template to load for level " + std::to_string(id));
        return;
    }
    _currentLevelGO = Scene::Current().Instantiate(*chosen);
}

void MapController::SurvivalMap() {
    DestroyCopy(_currentLevelGO);
    DestroyCopy(_survivalMapGO);
    if (!_mapSO || !_mapSO->SurvivalMap.Valid()) {
        Log::Info("No arena template to load");
        return;
    }
    _survivalMapGO = Scene::Current().Instantiate(_mapSO->SurvivalMap);
}

const Template* MapController::ChooseLevelTemplate(int id) const {
    if (!_mapSO) return nullptr;
    // Compares with the number of entries, not the highest id: with 10 entries, 10 is looked up
    // and 11 is drawn.
    if (id > static_cast<int>(_mapSO->ListOfLevel.size())) return RandomLevelTemplate(id);
    // The first entry with the id and a valid template wins. An id with none, such as a gap in the
    // numbering, falls through to the nearest.
    for (const Level& level : _mapSO->ListOfLevel)
        if (level.idLevel == id && level.levelTemplate.Valid()) return &level.levelTemplate;
    return NearestAuthoredTemplate(id);
}

// With 10 entries, level 16 divides by 8 and draws a boss level, while 17 draws a normal one. If
// the wanted list is empty the other steps in, and if both are, the nearest valid template. With 5
// normal levels the draw covers indices 1 to 4, as the upper bound is excluded.
const Template* MapController::RandomLevelTemplate(int id) const {
    const int bosses = static_cast<int>(_listOfBossLevel.size());
    const int normals = static_cast<int>(_listOfNormalLevel.size());
    if (id % BOSS_LEVEL_EVERY == 0) {
        if (bosses > 0) return &_listOfBossLevel[Random::Range(0, bosses)];
        Log::Info("No boss level in the catalogue for level " + std::to_string(id) +
                  ": a normal one instead");
    }
    // The first normal level teaches the first button; it never comes back in the drawn levels.
    if (normals >= 2) return &_listOfNormalLevel[Random::Range(1, normals)];
    if (normals == 1) {
        Log::Info("Only one normal level in the catalogue: level " + std::to_string(id) + " plays it again");
        return &_listOfNormalLevel[0];
    }
    if (bosses > 0) {
        Log::Info("No normal level in the catalogue: level " + std::to_string(id) + " draws a boss level");
        return &_listOfBossLevel[Random::Range(0, bosses)];
    }
    return NearestAuthoredTemplate(id);
}

// Expects the catalogue to be there, which ChooseLevelTemplate has tested. On equal distances the
// entry listed first stays: for id 5 with levels 4 and 6 in that order, level 4 is loaded. Null
// means that no entry has a valid template.
const Template* MapController::NearestAuthoredTemplate(int id) const {
    const Level* nearest = nullptr;
    // In 64 bits: two ids at the ends of int's range are further apart than an int holds.
    auto distance = [id](const Level& level) { return std::llabs(int64_t(level.idLevel) - int64_t(id)); };
    for (const Level& level : _mapSO->ListOfLevel) {
        if (!level.levelTemplate.Valid()) continue;
        if (!nearest || distance(level) < distance(*nearest)) nearest = &level;
    }
    if (!nearest) return nullptr;
    Log::Info("No level " + std::to_string(id) + " in the catalogue: loading level " +
              std::to_string(nearest->idLevel));
    return &nearest->levelTemplate;
}
