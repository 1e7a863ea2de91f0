#pragma once
// The screen after a won level, where skills are earned: each win moves the skill in progress a third
// of the way; at 100 % the player unlocks it for a rewarded video or lets it go to the back of the line.
#include "platform/Math.h"
#include "platform/Tween.h"
#include "screens/UIPanel.h"

#include <deque>
#include <string>

class Button;
class Image;
class NumberCounter;
class ParticleSystem;
class RectTransform;
class Text;
struct Skill;

class WinPanel : public UIPanel {
public:
    static constexpr float ANIMATION_DELAY_TIME = 0.8f;
    static constexpr const char* PERCENT_STRING_FORMAT = "0'%'";
    // One win's share of a skill, in single precision: three of them clamp to exactly 100.
    static constexpr float PERCENT_PER_WIN = 33.333336f;

    // Scene wiring: the widgets the layout built.
    struct Widgets {
        Button* nextButton = nullptr;
        Button* unlockButton = nullptr;
        Button* loseItButton = nullptr;
        RectTransform* winTitleRectTrans = nullptr;
        RectTransform* skillPanelRectTrans = nullptr;
        Image* skill_Image = nullptr;
        Image* skillFill_Image = nullptr;
        Text* percentText = nullptr;
        Text* skillNameText = nullptr; // the skill block's title: the name of the skill it fills
        ParticleSystem* confettiVFX = nullptr;
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    // What the skill block calls a skill: its sprite's name without "skill_", in capitals
    // ("skill_black_hole" is "BLACK HOLE").
    static std::string SkillName(const Skill& skill);

    void Init() override;
    void ShowPanel() override;
    void ClosePanel() override;

    // For tests and the autoplay: the skill in progress (null when none) and the percentage shown.
    const Skill* CurrentSkill() const;
    float CurrentPercent() const { return _currentPercent; }
    // The ids of the locked skills in the order they will be offered.
    std::deque<int> QueuedSkillIds() const;

private:
    void StoreDefaultData();
    void AddEventToButton();
    void AddNotUnlockSkillToQueue();
    void UpdateSkillProcess();
    void UpdateProgress(Skill* skill);
    void ShowAnimation();
    void HideAnimation();
    void ShowSkillArchivePercent();
    void CheckUnlockNewSkill();
    void ShowNextButton();
    void UnlockAndLoseButton();
    void UnlockCurrentSkill();
    void LoseTheCurrentSkill();
    Skill* SkillAt(int index) const;
    TweenRef TweenFill(float end, float duration);

    Widgets _w;
    RectTransform* _nextTrans = nullptr;
    RectTransform* _unlockTrans = nullptr;
    RectTransform* _loseItTrans = nullptr;
    Vec2 _nextAnPos{0.0f};
    Vec2 _unlockAnPos{0.0f};
    Vec2 _loseItAnPos{0.0f};
    Vec2 _winTitleAnPos{0.0f};
    NumberCounter* _percentNumCounter = nullptr;
    float _currentPercent = 0.0f;
    // Indices into the game's live skill list.
    std::deque<int> _queueSkillNotUnlock;
    int _currentSkillProcess = -1;
};
