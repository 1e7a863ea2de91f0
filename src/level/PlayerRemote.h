#pragma once
// What the player asks of the remote it holds. The RemoteController implements it; the player is given
// it when the remote is built under the player's camera.
class PlayerRemote {
public:
    virtual ~PlayerRemote() = default;

    // Once, at the game's start.
    virtual void Init() = 0;
    // At a level's start: the skill buttons of unlocked skills on.
    virtual void InitOfLevel() = 0;
    // At the arena's start: every skill button off.
    virtual void InitSurvivalMode() = 0;
    virtual void SetPowerButton(int count) = 0;
    virtual void SetRayCastLength(float length) = 0;
    // Off: presses are refused.
    virtual void SetIsEnable(bool enabled) = 0;
    virtual bool IsEnable() const = 0;
};
