#pragma once
// The title screen between levels: the level label, the start button, the shop, settings and survival
// buttons, and the test-level input.
#include "platform/Math.h"
#include "screens/UIPanel.h"

class Button;
class InputField;
class RectTransform;
class Text;

class StartPanel : public UIPanel {
public:
    static constexpr float ANIMATION_TIME = 1.0f;

    // Scene wiring: the widgets the layout built.
    struct Widgets {
        Button* startButton = nullptr;
        Button* shopButton = nullptr;
        Button* settingButton = nullptr;
        Button* survivalButton = nullptr;
        Text* levelText = nullptr;
        InputField* inputField = nullptr;
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    void Init() override;
    void ShowPanel() override;
    void ClosePanel() override;
    // The test input's action: plays the level typed into it.
    void TestLevel();
    // The test-level field is a developer's tool: hidden unless a development build asks for it (may be
    // called before Init).
    void SetTestLevelInputShown(bool shown);

private:
    void StoreDefaultData();
    void AddEventToButton();
    void ShowButtonAnimation();
    void HideButtonAnimation();
    void UpdateLevelText();

    Widgets _w;
    RectTransform* _startRectTrans = nullptr;
    RectTransform* _settingRectTrans = nullptr;
    RectTransform* _shopRectTrans = nullptr;
    RectTransform* _survivalRectTrans = nullptr;
    Vec2 _startAnPos{0.0f};
    Vec2 _settingAnPos{0.0f};
    Vec2 _shopAnPos{0.0f};
    Vec2 _survivalAnPos{0.0f};
    bool _testInputShown = false;
};
