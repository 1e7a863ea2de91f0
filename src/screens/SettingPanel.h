#pragma once
// The settings window: the sound switch (sound and music together), the vibration switch and the close
// button. The switches' state lives in the audio and vibration services; the panel shows it with an on
// or an off sprite. The window scales in when shown.
#include "screens/UIPanel.h"

class Button;
class RectTransform;
struct Sprite;

class SettingPanel : public UIPanel {
public:
    static constexpr float SCALE_TIME = 0.5f;

    // Scene wiring: the widgets the layout built.
    struct Widgets {
        Button* closeButton = nullptr;
        Button* soundButton = nullptr;
        Button* vibrateButton = nullptr;
        RectTransform* panelRectTrans = nullptr;
        const Sprite* onImage = nullptr;
        const Sprite* offImage = nullptr;
    };
    void SetWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& GetWidgets() const { return _w; }

    void Init() override;
    void ShowPanel() override;
    void ClosePanel() override;

private:
    void StoreDefaultData();
    void AddEventToButton();
    void ShowAnimation();
    void OnOffSound();
    void OnOffVibrate();
    void ShowSwitch(Button* button, bool on) const;

    Widgets _w;
};
