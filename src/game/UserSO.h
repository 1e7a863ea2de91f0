#pragma once
// The player's place in the game: level, skin, skill in progress, best survival score.
#include "game/IDataSO.h"

#include <string>

class UserSO : public IDataSO {
public:
    // Level ids run from 1; the top leaves room for every sum the game makes with an id.
    static constexpr int MIN_LEVEL_ID = 1;
    static constexpr int MAX_LEVEL_ID = 1000000000;

    int CurrentLevelId() const { return _currentLevelId; }
    void SetCurrentLevelId(int id) { _currentLevelId = id; }
    int CurrentSkinId() const { return _currentSkinId; }
    void SetCurrentSkinId(int id) { _currentSkinId = id; }
    int CurrentSkillProgressId() const { return _currentSkillProgressId; }
    void SetCurrentSkillProgressId(int id) { _currentSkillProgressId = id; }
    int CurrentHighestScore() const { return _currentHighestScore; }
    void SetCurrentHighestScore(int score) { _currentHighestScore = score; }

    void ResetData() override;
    // Takes the authored values from a content file; a missing or bad file is logged and changes nothing.
    bool LoadAuthored(const std::string& path);

private:
    int _currentLevelId = 1;
    int _currentSkinId = 1;
    int _currentSkillProgressId = 1;
    int _currentHighestScore = 0;
};
