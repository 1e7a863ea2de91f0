#pragma once
// The overlay while a level is played: back and skip, the level's place in its block of eight, and on
// every eighth level the boss's health instead.
#include "platform/Math.h"
#include "screens/UIPanel.h"

#include <vector>

class Button;
class GameObject;
class Image;
class RectTransform;
struct Sprite;

class GamePlayPanel : public UIPanel {
public:
    static constexpr float ANIMATION_TIME = 1.0f;
    static constexpr int LEVELS_PER_BLOCK = 8;

    // Scene wiring: the widgets the layout built; levelBars holds one sprite per place 1 to 7.
    struct Widgets {
        Button* backButton = nullptr;
        Button* skipButton = nullptr;
        RectTransform* processBarRectTrans = nullptr;
        Image* levelProgressImage = nullptr;
        std::vector<const Sprite*> listOfLevelBar;
        GameObject* bossHealthBar = nullptr;
        Image* bossHealthCoreImage = nullptr;
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    void Init() override;
    void ShowPanel() override;
    void ClosePanel() override;
    // Called through the screen controller while a boss fights.
    void UpdateBossHealthBar(float currentHealth, float maxHealth);

private:
    void StoreDefaultData();
    void AddEventToButton();
    void ShowButtonAnimation();
    void HideButtonAnimation();
    void UpdateProgressLevel();

    Widgets _w;
    RectTransform* _backRectTrans = nullptr;
    RectTransform* _skipRectTrans = nullptr;
    Vec2 _backAnPos{0.0f};
    Vec2 _skipAnPos{0.0f};
    Vec2 _processBarAnPos{0.0f};
};
