#pragma once
// The title screen of the survival mode: start a run, the shop, the settings, and back to the normal mode.
#include "platform/Math.h"
#include "screens/UIPanel.h"

class Button;
class RectTransform;
class Text;

class StartSurvivalPanel : public UIPanel {
public:
    static constexpr float ANIMATION_TIME = 1.0f;

    // Scene wiring: the widgets the layout built.
    struct Widgets {
        Button* startButton = nullptr;
        Button* shopButton = nullptr;
        Button* settingButton = nullptr;
        Button* backToNormalButton = nullptr;
        Text* bestScoreText = nullptr; // may be null
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    void Init() override;
    void ShowPanel() override;
    void ClosePanel() override;

private:
    void StoreDefaultData();
    void AddEventToButton();
    void ShowButtonAnimation();
    void HideButtonAnimation();

    Widgets _w;
    RectTransform* _startRectTrans = nullptr;
    RectTransform* _settingRectTrans = nullptr;
    RectTransform* _shopRectTrans = nullptr;
    RectTransform* _backToNormalRectTrans = nullptr;
    Vec2 _startAnPos{0.0f};
    Vec2 _settingAnPos{0.0f};
    Vec2 _shopAnPos{0.0f};
    Vec2 _backToNormalAnPos{0.0f};
};
