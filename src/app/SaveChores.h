#pragma once
// With --autoplay --save-chores: besides the bot's play (levels won, skills advanced), the player's other
// saving actions at a brisk pace, so that the crash drill's kills land in every kind of save: sound,
// music and vibration switched, the next locked skin unlocked and worn, another skin worn.
#include "platform/Component.h"

class SaveChores : public Component {
public:
    // Game seconds between two chores.
    static constexpr float INTERVAL = 0.4f;

protected:
    void Update() override;

private:
    void DoChore(int which);

    float _untilNext = INTERVAL;
    int _next = 0;
};
