#include "screens/PauseCover.h"

#include "game/PlayHold.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIController.h"

using namespace ScreenWidgets;

PauseCover* PauseCover::Build(Scene& scene) {
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject(NAME);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortOrder(SORT_ORDER);
    PauseCover* pause = root->AddComponent<PauseCover>();

    // The whole cover is the button: a tap anywhere goes on, and nothing under it takes the tap.
    GameObject* cover = FullScreen(scene, "Cover", root);
    Image* veil = cover->AddComponent<Image>();
    veil->SetColor(Color(INK.r, INK.g, INK.b, 0.72f));
    pause->_goOn = cover->AddComponent<Button>();
    pause->_goOn->SetPressedScale(1.0f);
    pause->_goOn->AddListener([pause] { pause->GoOn(); });
    Picture(Widget(scene, "Icon", cover, Vec2(0.5f), Vec2(0, 260), Vec2(260)), "icon_play");
    Label(Widget(scene, "Title", cover, Vec2(0.5f), Vec2(0, 20), Vec2(900, 170)), "PAUSED", 130, SUN);
    Label(Widget(scene, "Hint", cover, Vec2(0.5f), Vec2(0, -150), Vec2(900, 110)), "Tap to go on", 80, WHITE);
    cover->SetActive(false);
    pause->_cover = cover;
    return pause;
}

bool PauseCover::Paused() const {
    return _cover && _cover->ActiveSelf();
}

void PauseCover::OnApplicationFocus(bool focused) {
    if (focused) {
        // Coming back to a run: it waits under the cover (and under any ad the return brings) for the
        // player's tap. With no run on screen any more there is nothing to wait for.
        if (Paused() && !UIController::RunOnScreen()) GoOn();
        return;
    }
    // A full-screen ad already holds the game, and on a phone the ad itself takes the focus: closing it
    // is the player's tap that goes on.
    if (Paused() || !UIController::RunOnScreen() || Time::HeldBy(PlayHold::AD)) return;
    _cover->SetActive(true);
    Time::SetHold(PlayHold::PAUSE, true);
}

void PauseCover::GoOn() {
    if (!Paused()) return;
    _cover->SetActive(false);
    Time::SetHold(PlayHold::PAUSE, false);
}

void PauseCover::OnDestroy() {
    if (Paused()) Time::SetHold(PlayHold::PAUSE, false);
}
