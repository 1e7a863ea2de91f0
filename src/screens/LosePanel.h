#pragma once
// Shown after a lost level: retry, or skip the level for a rewarded video.
#include "platform/Math.h"
#include "screens/UIPanel.h"

class Button;
class RectTransform;

class LosePanel : public UIPanel {
public:
    static constexpr float SLIDE_TIME = 0.5f;
    // Real seconds after it opens during which the screen takes no tap.
    static constexpr float TAP_GUARD_TIME = 0.6f;

    // Scene wiring: the widgets the layout built.
    struct Widgets {
        Button* retryButton = nullptr;
        Button* skipButton = nullptr;
        RectTransform* loseTitleRectTrans = nullptr;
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
    RectTransform* _retryRectTrans = nullptr;
    RectTransform* _skipRectTrans = nullptr;
    Vec2 _retryAnPos{0.0f};
    Vec2 _skipAnPos{0.0f};
    Vec2 _loseTitleAnPos{0.0f};
};
