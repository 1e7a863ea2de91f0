#pragma once
// The overlay of a survival run: back to the survival start, the running score, and on the very first
// run a warning that stands the game still until the player closes it.
#include "platform/Math.h"
#include "screens/UIPanel.h"

class Button;
class Image;
class RectTransform;
class Text;

class GamePlaySurvivalPanel : public UIPanel {
public:
    static constexpr float ANIMATION_TIME = 1.0f;
    static constexpr float WARNING_TIME = 0.5f;
    static constexpr float SCORE_PUNCH = 1.3f;
    static constexpr float SCORE_PUNCH_TIME = 0.3f;

    // Scene wiring: the widgets the layout built. The warning image's parent is what shows and hides.
    struct Widgets {
        Button* backButton = nullptr;
        Text* scoreText = nullptr;
        Image* warningImage = nullptr;
        Button* warningCloseButton = nullptr; // the warning's control that calls CloseWarning
        GameObject* skillToast = nullptr;     // may be null: "NEW SKILL!" shown at each unlock of the run
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    void Init() override;
    void ShowPanel() override;
    void ClosePanel() override;
    void UpdateScore(int score);
    // The warning's close action: time runs again and the warning never shows again.
    void CloseWarning();
    bool WarningShown() const;
    static constexpr float TOAST_TIME = 1.4f;

protected:
    void OnDestroy() override;

private:
    void ShowSkillToast();
    void StoreDefaultData();
    void AddEventToButton();
    void ShowButtonAnimation();
    void HideButtonAnimation();
    void ShowWarning();
    GameObject* WarningHolder() const;

    Widgets _w;
    RectTransform* _backRectTrans = nullptr;
    RectTransform* _scoreRectTrans = nullptr;
    RectTransform* _warningRectTrans = nullptr;
    Vec2 _backAnPos{0.0f};
    Vec2 _scoreAnPos{0.0f};
    bool _subscribed = false;
};
