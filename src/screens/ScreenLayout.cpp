/*
 * Puts together the screen objects in code and hands their pointers to the panels and to the
 * UIController. Each panel builder makes a full-screen object, fills a Widgets struct while
 * creating the children, then adds the panel component and gives it the struct. Build runs these
 * builders in drawing order, since later children of a canvas lie over earlier ones, and collects
 * the results in UIController::Widgets. Positions are offsets from an anchor in the parent, where
 * (0.5, 1.0) is the top centre and a negative y goes down.
 */
#include "screens/ScreenLayout.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteAtlas.h"
#include "platform/Text.h"
#include "screens/GamePlayPanel.h"
#include "screens/LosePanel.h"
#include "screens/NumberCounter.h"
#include "screens/PauseCover.h"
#include "screens/ScreenWidgets.h"
#include "screens/ShopScreenLayout.h"
#include "screens/StartPanel.h"
#include "screens/StartSurvivalPanel.h"
#include "screens/SurvivalScreenLayout.h"
#include "screens/UIController.h"
#include "screens/WinPanel.h"

#include <string>

namespace {
using namespace ScreenWidgets;

// The upper widgets hang from the top edge and the two wide buttons stand on the bottom edge, so a
// taller screen only widens the gap between them. Positions are rectangle centres: the title at
// -360 with height 378 ends at -549, and the level text at -660 with height 140 begins at -590,
// which leaves 41 units between them.
StartPanel* BuildStart(Scene& scene, GameObject* canvas) {
    GameObject* panel = FullScreen(scene, "StartPanel", canvas);
    Veil(scene, panel, 0.85f, 1150.0f);
    StartPanel::Widgets w;
    Picture(Widget(scene, "Title", panel, Vec2(0.5f, 1.0f), Vec2(0, -360), Vec2(900, 378)), "title");
    w.levelText = Label(Widget(scene, "LevelText", panel, Vec2(0.5f, 1.0f), Vec2(0, -660), Vec2(800, 140)),
                        "Level 1", 110, SUN);
    w.startButton = WideButton(scene, "StartButton", panel, Vec2(0.5f, 0.0f), Vec2(0, 480), Vec2(640, 210),
                               "button_green", "icon_play", "PLAY");
    w.survivalButton = WideButton(scene, "SurvivalButton", panel, Vec2(0.5f, 0.0f), Vec2(0, 250),
                                  Vec2(520, 160), "button_purple", "icon_survival", "SURVIVAL");
    w.settingButton = RoundButton(scene, "SettingButton", panel, Vec2(0.0f, 1.0f), Vec2(110, -110), 150,
                                  "button_circle_blue", "icon_settings");
    w.shopButton = RoundButton(scene, "ShopButton", panel, Vec2(1.0f, 1.0f), Vec2(-110, -110), 150,
                               "button_circle_pink", "icon_shop");

    GameObject* input =
        Widget(scene, "TestLevelInput", panel, Vec2(0.0f, 0.0f), Vec2(130, 250), Vec2(200, 90));
    // This image takes the pointer for the input field. The two texts laid over it have their
    // raycast target off, so a tap on them still reaches the field.
    Image* back = Picture(input, "button_white", true);
    back->SetColor(Color(1.0f, 1.0f, 1.0f, 0.55f));
    w.inputField = input->AddComponent<InputField>();
    w.inputField->SetDigitsOnly(true);
    // With digits only and four characters, the largest number that can be typed is 9999.
    w.inputField->SetCharacterLimit(4);
    Text* typed = FullScreen(scene, "Text", input)->AddComponent<Text>("", 50);
    typed->SetColor(INK);
    typed->SetRaycastTarget(false);
    Text* hint = FullScreen(scene, "Placeholder", input)->AddComponent<Text>("Lv #", 46);
    hint->SetColor(MathUtil::Hex(0x9A94B8));
    hint->SetRaycastTarget(false);
    // The typed text and the placeholder fill the same rectangle, so the field has to know which
    // is which.
    w.inputField->SetTextComponent(typed);
    w.inputField->SetPlaceholder(hint);

    StartPanel* start = panel->AddComponent<StartPanel>();
    start->SetWidgets(w);
    return start;
}

GamePlayPanel* BuildGamePlay(Scene& scene, GameObject* canvas) {
    GameObject* panel = FullScreen(scene, "GamePlayPanel", canvas);
    GamePlayPanel::Widgets w;
    w.backButton = RoundButton(scene, "BackButton", panel, Vec2(0.0f, 1.0f), Vec2(100, -110), 140,
                               "button_circle_white", "icon_home");
    // Relies on RoundButton naming its picture child "Icon"; a rename there would make this lookup
    // fail. The tint makes the icon dark so that it stands out on the white circle.
    w.backButton->Object().FindChild("Icon")->GetComponent<Image>()->SetColor(INK);
    // The centre is 150 from the right edge and half the width is 125, so 25 units stay free
    // beside the button.
    w.skipButton = WideButton(scene, "SkipButton", panel, Vec2(1.0f, 1.0f), Vec2(-150, -110), Vec2(250, 130),
                              "button_yellow", "icon_video", "SKIP");

    GameObject* bar = Widget(scene, "ProgressBar", panel, Vec2(0.5f, 1.0f), Vec2(0, -270), Vec2(720, 108));
    w.processBarRectTrans = bar->GetComponent<RectTransform>();
    GameObject* progress = FullScreen(scene, "LevelProgress", bar);
    // Starts on the first of the seven sprites listed below. The list counts from 0 while the
    // sprite names count from 1, so level_progress_1 is entry 0 and level_progress_7 is entry 6.
    w.levelProgressImage = Picture(progress, "level_progress_1");
    w.levelProgressImage->SetPreserveAspect(true);
    for (int place = 1; place <= 7; ++place)
        w.listOfLevelBar.push_back(SpriteAtlas::Default().Get("level_progress_" + std::to_string(place)));

    // A child of the progress bar, created after the level progress, so it lies over it and moves
    // with the bar. The shift of 40 makes room for the icon on the left: measured from the bar's
    // centre, the track runs from -260 to 340 and the icon from -350 to -230, which keeps both
    // inside the bar's 720 units (-360 to 360).
    w.bossHealthBar = Widget(scene, "BossHealthBar", bar, Vec2(0.5f), Vec2(40, 0), Vec2(600, 72));
    Picture(w.bossHealthBar, "bar_track");
    GameObject* core = scene.CreateObject("BossHealthCore", w.bossHealthBar);
    core->AddComponent<RectTransform>()->Stretch(8.0f);
    w.bossHealthCoreImage = Picture(core, "bar_fill_boss");
    // Filled horizontally and full at the start; a lower fill amount shortens the bar without
    // resizing the rectangle.
    w.bossHealthCoreImage->SetFilled(Image::FillMethod::Horizontal, 1.0f);
    Picture(Widget(scene, "BossIcon", w.bossHealthBar, Vec2(0.0f, 0.5f), Vec2(-30, 0), Vec2(120)),
            "boss_icon");

    GamePlayPanel* play = panel->AddComponent<GamePlayPanel>();
    play->SetWidgets(w);
    return play;
}

LosePanel* BuildLose(Scene& scene, GameObject* canvas) {
    GameObject* panel = FullScreen(scene, "LosePanel", canvas);
    // Made before the other widgets so that it is drawn under them.
    Dim(scene, panel, 0.6f);
    Veil(scene, panel, 0.6f, 1150.0f);
    LosePanel::Widgets w;
    GameObject* title = Widget(scene, "LoseTitle", panel, Vec2(0.5f), Vec2(0, 420), Vec2(900, 420));
    // The face and both captions are children of this rectangle, so moving it alone moves the
    // whole title.
    w.loseTitleRectTrans = title->GetComponent<RectTransform>();
    Picture(Widget(scene, "Face", title, Vec2(0.5f, 1.0f), Vec2(0, -90), Vec2(180)), "lose_face");
    Label(Widget(scene, "Caption", title, Vec2(0.5f, 0.0f), Vec2(0, 150), Vec2(900, 180)), "OH NO!", 150,
          ROSE);
    Label(Widget(scene, "Sub", title, Vec2(0.5f, 0.0f), Vec2(0, 30), Vec2(900, 90)), "A monster got you", 64,
          WHITE);
    w.retryButton = WideButton(scene, "RetryButton", panel, Vec2(0.5f), Vec2(0, -120), Vec2(620, 200),
                               "button_green", "icon_retry", "RETRY");
    w.skipButton = WideButton(scene, "SkipButton", panel, Vec2(0.5f), Vec2(0, -360), Vec2(560, 170),
                              "button_yellow", "icon_video", "SKIP LEVEL");
    LosePanel* lose = panel->AddComponent<LosePanel>();
    lose->SetWidgets(w);
    return lose;
}

// Returns null without a camera, so WinPanel's confettiVFX may be null. As a child of the camera,
// the effect keeps its place in view when the camera moves.
ParticleSystem* BuildConfetti(Scene& scene, GameObject* camera) {
    if (!camera) return nullptr;
    GameObject* o = scene.CreateObject("Confetti", camera);
    o->SetLocalPosition(Vec3(0.0f, 1.6f, 4.0f));
    ParticleSystem* confetti = o->AddComponent<ParticleSystem>();
    // Together with the inactive object at the end, this keeps the confetti still until the win
    // screen starts it.
    confetti->playOnAwake = false;
    confetti->duration = 1.5f;
    // 90 pieces at once and 60 more after 0.35 seconds, 150 in all. With lifetimes up to 2.4
    // seconds, the last piece is gone about 2.75 seconds after the start.
    confetti->bursts = {{0.0f, 90}, {0.35f, 60}};
    confetti->coneAngle = 70.0f;
    confetti->startSpeed = FloatRange(2.5f, 5.0f);
    confetti->startSize = FloatRange(0.04f, 0.08f);
    confetti->startLifetime = FloatRange(1.6f, 2.4f);
    confetti->gravity = 0.25f;
    confetti->startColor = MathUtil::Hex(0xFFD23F);
    // The alpha of 0 lets the pieces fade out instead of vanishing at the end of their life.
    confetti->endColor = Color(1.0f, 0.6f, 0.9f, 0.0f);
    o->SetActive(false);
    return confetti;
}

// Builds the controls for each outcome of the win screen together. NEXT hangs from the bottom
// edge, while UNLOCK and LOSE IT are placed from the centre so that they keep their distance to
// the skill block: its lower edge is at 120 - 320 = -200 and the top of UNLOCK at -400 + 100 =
// -300.
WinPanel* BuildWin(Scene& scene, GameObject* canvas, GameObject* camera) {
    GameObject* panel = FullScreen(scene, "WinPanel", canvas);
    Dim(scene, panel, 0.3f);
    Veil(scene, panel, 0.85f, 1150.0f);
    WinPanel::Widgets w;
    GameObject* title = Widget(scene, "WinTitle", panel, Vec2(0.5f, 1.0f), Vec2(0, -330), Vec2(940, 330));
    w.winTitleRectTrans = title->GetComponent<RectTransform>();
    // i runs over -1, 0 and 1, giving stars at x -170, 0 and 170. The middle one is larger (160
    // against 130) and sits 25 units higher (-70 against -95).
    for (int i = -1; i <= 1; ++i)
        Picture(Widget(scene, "Star", title, Vec2(0.5f, 1.0f), Vec2(i * 170.0f, i == 0 ? -70.0f : -95.0f),
                       Vec2(i == 0 ? 160.0f : 130.0f)),
                "star");
    Label(Widget(scene, "Caption", title, Vec2(0.5f, 0.0f), Vec2(0, 80), Vec2(940, 170)), "YOU WIN!", 140,
          SUN);

    GameObject* block = Widget(scene, "SkillPanel", panel, Vec2(0.5f), Vec2(0, 120), Vec2(620, 640));
    w.skillPanelRectTrans = block->GetComponent<RectTransform>();
    Picture(block, "panel");
    w.skillNameText = Label(Widget(scene, "SkillTitle", block, Vec2(0.5f, 1.0f), Vec2(0, -90), Vec2(560, 100)),
                            "NEW SKILL", 72, WHITE);
    GameObject* holder = Widget(scene, "SkillIcon", block, Vec2(0.5f), Vec2(0, 20), Vec2(192));
    // Scaling the holder enlarges both pictures alike, from 192 to about 269 units, so they stay
    // exactly on top of each other.
    holder->SetLocalScale(Vec3(1.4f, 1.4f, 1.0f));
    w.skill_Image =
        Picture(Widget(scene, "SkillImage", holder, Vec2(0.5f), Vec2(0.0f), Vec2(192)), "skill_black_hole");
    // The dimmed copy below shows the whole shape of the skill. The bright copy over it starts
    // with a fill of 0, so at first only the dimmed one is seen.
    w.skill_Image->SetColor(Color(0.35f, 0.33f, 0.45f, 0.55f));
    w.skillFill_Image =
        Picture(Widget(scene, "SkillFill", holder, Vec2(0.5f), Vec2(0.0f), Vec2(192)), "skill_black_hole");
    // Both images must carry the same sprite, or the rising fill would not match the shape under
    // it.
    w.skillFill_Image->SetFilled(Image::FillMethod::Vertical, 0.0f);
    GameObject* percent = Widget(scene, "PercentText", block, Vec2(0.5f, 0.0f), Vec2(0, 110), Vec2(400, 130));
    w.percentText = Label(percent, "0%", 110, SUN);
    // The counter and the panel share this one Text, so both write to the same label.
    percent->AddComponent<NumberCounter>()->text = w.percentText;

    w.nextButton = WideButton(scene, "NextButton", panel, Vec2(0.5f, 0.0f), Vec2(0, 400), Vec2(620, 200),
                              "button_green", "icon_next", "NEXT");
    w.unlockButton = WideButton(scene, "UnlockButton", panel, Vec2(0.5f), Vec2(0, -400), Vec2(620, 200),
                                "button_green", "icon_video", "UNLOCK");
    w.loseItButton = WideButton(scene, "LoseItButton", panel, Vec2(0.5f), Vec2(0, -620), Vec2(520, 150),
                                "button_grey", "icon_close", "LOSE IT");
    w.confettiVFX = BuildConfetti(scene, camera);
    WinPanel* win = panel->AddComponent<WinPanel>();
    win->SetWidgets(w);
    return win;
}

// The title, the icon and the label are children of the returned image's object, so switching that
// object on or off handles the whole screen.
Image* BuildLoadScreen(Scene& scene, GameObject* covers) {
    GameObject* load = FullScreen(scene, "LoadScreen", covers);
    Image* image = load->AddComponent<Image>();
    image->SetColor(MathUtil::Hex(0x8FD3FF));
    // Where the start panel has its title, so the fade reveals the same art in place.
    Picture(Widget(scene, "Title", load, Vec2(0.5f, 1.0f), Vec2(0, -360), Vec2(900, 378)), "title");
    Picture(Widget(scene, "Remote", load, Vec2(0.5f), Vec2(0, -200), Vec2(220)), "icon_remote");
    Label(Widget(scene, "Loading", load, Vec2(0.5f, 0.0f), Vec2(0, 260), Vec2(800, 100)), "Loading...", 72,
          WHITE);
    load->SetActive(false);
    return image;
}

// The icon is a child of the cover, so moving the returned rectangle carries both.
RectTransform* BuildTransition(Scene& scene, GameObject* covers) {
    GameObject* cover = FullScreen(scene, "TransitionImage", covers);
    Image* image = cover->AddComponent<Image>();
    image->SetColor(MathUtil::Hex(0xB69CFF));
    Picture(Widget(scene, "Icon", cover, Vec2(0.5f), Vec2(0, 0), Vec2(300)), "icon_survival");
    return cover->GetComponent<RectTransform>();
}

// Clear, but it takes the pointer: while it is up a tap reaches nothing under it.
GameObject* BuildTapShield(Scene& scene, GameObject* covers) {
    GameObject* shield = FullScreen(scene, "TapShield", covers);
    // The image is needed even with an alpha of 0, because it is what the pointer hits.
    shield->AddComponent<Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    shield->SetActive(false);
    return shield;
}

// A button whose panel is not built stays out of sight; it shows by itself once its panel exists.
void HideWithoutPanel(Button* button, const void* panel) {
    // Only ever switches off: a button with a panel keeps the state it was built in. The untyped
    // pointer is just compared with null, so a panel of any type fits.
    if (button && !panel) button->Object().SetActive(false);
}

void HideButtonsWithoutPanels(const UIController::Widgets& w) {
    const StartPanel::Widgets& start = w.startPanel->GetWidgets();
    HideWithoutPanel(start.survivalButton, w.startSurvivalPanel);
    HideWithoutPanel(start.settingButton, w.settingPanel);
    HideWithoutPanel(start.shopButton, w.shopPanel);
    const StartSurvivalPanel::Widgets& survival = w.startSurvivalPanel->GetWidgets();
    HideWithoutPanel(survival.settingButton, w.settingPanel);
    HideWithoutPanel(survival.shopButton, w.shopPanel);
}
} // namespace

UIController* ScreenLayout::Build(Scene& scene, GameObject* camera, TutorialPanel* tutorial) {
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject("UIController");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortOrder(PANEL_SORT_ORDER);
    // The covers get a canvas of their own, because its sort order of 900 puts them over the whole
    // panel canvas at 200, whatever the order of the panels there. The pause cover has a third
    // canvas at 930, over both.
    GameObject* coverRoot = scene.CreateObject("ScreenCovers");
    coverRoot->AddComponent<RectTransform>();
    coverRoot->AddComponent<Canvas>()->SetSortOrder(COVER_SORT_ORDER);

    UIController::Widgets w;
    w.startPanel = BuildStart(scene, root);
    w.gamePlayPanel = BuildGamePlay(scene, root);
    w.winPanel = BuildWin(scene, root, camera);
    w.losePanel = BuildLose(scene, root);
    SurvivalScreenLayout::Build(scene, root, w);
    // Last on the canvas: the shop and the settings open over either start panel.
    ShopScreenLayout::Build(scene, root, w);
    w.tutorialPanel = tutorial;
    w.loadScreen = BuildLoadScreen(scene, coverRoot);
    w.transitionRectTrans = BuildTransition(scene, coverRoot);
    // Built last on the cover canvas, so it lies over the loading screen and the transition too.
    w.tapShield = BuildTapShield(scene, coverRoot);
    w.pauseCover = PauseCover::Build(scene);
    // Has to wait until the builders above are done, because it reads the panel pointers in w, and
    // a pointer that is still null hides its button.
    HideButtonsWithoutPanels(w);
    UIController* controller = root->AddComponent<UIController>();
    controller->SetWidgets(w);
    return controller;
}
