#pragma once
// After a survival run: the score and the best score, one continue per run for a rewarded video, and
// back to the survival start.
#include "platform/Math.h"
#include "screens/UIPanel.h"

class Button;
class RectTransform;
class Text;

class ResultSurvivalPanel : public UIPanel {
public:
    static constexpr float SLIDE_TIME = 0.5f;

    // Scene wiring: the widgets the layout built.
    struct Widgets {
        Button* continueButton = nullptr;
        Button* backButton = nullptr;
        RectTransform* resultTitleRectTrans = nullptr;
        Text* scoreText = nullptr;
        Text* highestScoreText = nullptr;
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    void Init() override;
    void ShowPanel() override;
    void ClosePanel() override;
    // The run's final score; raises the best score when it is beaten.
    void UpdateScore(int score);
    // A new run: the continue is offered again.
    void ResetContinueButton() { _isContinueOneTime = false; }
    bool IsContinueOneTime() const { return _isContinueOneTime; }

private:
    void StoreDefaultData();
    void AddEventToButton();
    void ShowButtonAnimation();
    void HideButtonAnimation();
    void Continue();

    Widgets _w;
    RectTransform* _continueRectTrans = nullptr;
    RectTransform* _backRectTrans = nullptr;
    RectTransform* _scoreRectTrans = nullptr;
    RectTransform* _highestScoreRectTrans = nullptr;
    Vec2 _continueAnPos{0.0f};
    Vec2 _backAnPos{0.0f};
    Vec2 _resultTitleAnPos{0.0f};
    Vec2 _scoreAnPos{0.0f};
    Vec2 _highestScoreAnPos{0.0f};
    bool _isContinueOneTime = false;
};
