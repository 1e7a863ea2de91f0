#pragma once
// Loads what is played: the current level's template or the arena, replacing what was there. Past the
// authored list, levels are drawn at random and every eighth level id is a boss level.
#include "platform/Component.h"
#include "platform/Template.h"
#include "world/MapSO.h"

#include <vector>

class GameObject;

class MapController : public Component {
public:
    // The single instance; set when the component is created.
    static MapController* mapController;

    // Scene wiring: the catalogue (owned by the scene; it outlives this component).
    void SetMapSO(const MapSO* mapSO) { _mapSO = mapSO; }

    // Once, at the game's start: sorts the authored templates into normal and boss levels.
    void Init();
    // Replaces the level or arena in the scene by the template chosen for id.
    void CurrentLevel(int id);
    // Replaces the level or arena in the scene by a fresh arena.
    void SurvivalMap();

    // The template for a level id by the catalogue's rules; null when the catalogue has none at all.
    const Template* ChooseLevelTemplate(int id) const;

    GameObject* CurrentLevelGO() const { return _currentLevelGO; }
    GameObject* SurvivalMapGO() const { return _survivalMapGO; }
    const std::vector<Template>& ListOfBossLevel() const { return _listOfBossLevel; }
    const std::vector<Template>& ListOfNormalLevel() const { return _listOfNormalLevel; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GetNormalAndBossLevelList();
    const Template* RandomLevelTemplate(int id) const;
    const Template* NearestAuthoredTemplate(int id) const;
    void DestroyCopy(GameObject*& copy);

    const MapSO* _mapSO = nullptr;
    std::vector<Template> _listOfBossLevel;
    std::vector<Template> _listOfNormalLevel;
    GameObject* _currentLevelGO = nullptr;
    GameObject* _survivalMapGO = nullptr;
};
