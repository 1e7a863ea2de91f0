#pragma once
// The nine game events through which the subsystems talk, on their own: a part that only listens (or
// only subscribes) needs no more than this header, which brings in nothing but the event type.
// GameFlow's raise operations raise them and add the controller's own follow-up; GameController is a
// GameFlow and so a GameEvents, so GameController::SubscribeOnWinGameEvent and the rest name the same
// functions.
#include "game/EventCallback.h"
#include "game/GameEvent.h"

class GameEvents {
public:
    using Action = EventCallback<>;
    using IntAction = EventCallback<int>;

    // Subscribers add and remove themselves on this one directly.
    static GameEvent<> OnStartGameEvent;

    static void SubscribeOnWinGameEvent(const Action& callback);
    static void UnsubscribeOnWinGameEvent(const Action& callback);
    static void SubscribeOnLoseGameEvent(const Action& callback);
    static void UnsubscribeOnLoseGameEvent(const Action& callback);
    static void SubscribeOnStartSurvivalEvent(const Action& callback);
    static void UnsubscribeOnStartSurvivalEvent(const Action& callback);
    static void SubscribeOnEndSurvivalEvent(const Action& callback);
    static void UnsubscribeOnEndSurvivalEvent(const Action& callback);
    // The argument is the id of the skill.
    static void SubscribeOnUnlockNewSkillEvent(const IntAction& callback);
    static void UnsubscribeOnUnlockNewSkillEvent(const IntAction& callback);
    // The argument is the id of the skin.
    static void SubscribeOnChangeSkinEvent(const IntAction& callback);
    static void UnsubscribeOnChangeSkinEvent(const IntAction& callback);
    // The argument is the amount added to the survival score.
    static void SubscribeOnUpdateScoreEvent(const IntAction& callback);
    static void UnsubscribeOnUpdateScoreEvent(const IntAction& callback);
    static void SubscribeOnUnlockRandomSkillSurvival(const Action& callback);
    static void UnsubscribeOnUnlockRandomSkillSurvival(const Action& callback);

protected:
    // Drops every subscriber of all nine: the scene they lived in is gone.
    static void ClearEvents();

    static GameEvent<> OnWinGameEvent;
    static GameEvent<> OnLoseGameEvent;
    static GameEvent<> OnStartSurvivalEvent;
    static GameEvent<> OnEndSurvivalEvent;
    static GameEvent<int> OnUnlockNewSkillEvent;
    static GameEvent<int> OnChangeSkinEvent;
    static GameEvent<int> OnUpdateScoreEvent;
    static GameEvent<> OnUnlockRandomSkillSurvival;
};
