/*
 * Builds the object trees of the three survival screens: title, play overlay and result. Each
 * builder creates a full-screen panel, fills that panel's Widgets struct as it places the parts,
 * then adds the panel component and hands the struct over. Positions are offsets from an anchor
 * given as a fraction of the parent, so (0.5, 1) hangs a part from the top middle and negative y
 * goes down. The texts and scores written here are starting values that the panels can replace.
 */
#include "screens/SurvivalScreenLayout.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/GamePlaySurvivalPanel.h"
#include "screens/ResultSurvivalPanel.h"
#include "screens/ScreenWidgets.h"
#include "screens/StartSurvivalPanel.h"

namespace {
using namespace ScreenWidgets;

const Color LILAC = MathUtil::Hex(0xC9B6FF);

// The mode's emblem: the survival badge over its name, and the best score under it.
Text* BuildTitle(Scene& scene, GameObject* panel) {
    const Vec2 top(0.5f, 1.0f);
    // Glow and badge share a centre; the glow is 380 wide against 270, so it shows 55 units beyond
    // the badge on each side.
    Picture(Widget(scene, "Glow", panel, top, Vec2(0, -210), Vec2(380)), "glow");
    Picture(Widget(scene, "Badge", panel, top, Vec2(0, -210), Vec2(270)), "icon_survival");
    Label(Widget(scene, "Caption", panel, top, Vec2(0, -440), Vec2(900, 170)), "SURVIVAL", 150, SUN);
    GameObject* best = Widget(scene, "Best", panel, top, Vec2(0, -590), Vec2(500, 110));
    // The white sprite is tinted with INK at 45 percent opacity, so the scene shows through the
    // plate behind the score.
    Picture(best, "button_white")->SetColor(Color(INK.r, INK.g, INK.b, 0.45f));
    Picture(Widget(scene, "Trophy", best, Vec2(0.0f, 0.5f), Vec2(80, 4), Vec2(84)), "icon_trophy");
    // Returned because the number changes: StartSurvivalPanel rewrites the whole text, "BEST: "
    // included, so both places need the same wording.
    return Label(Widget(scene, "BestText", best, Vec2(0.5f), Vec2(40, 4), Vec2(380, 100)), "BEST: 0", 64,
                 SUN);
}

StartSurvivalPanel* BuildStartSurvival(Scene& scene, GameObject* canvas) {
    GameObject* panel = FullScreen(scene, "StartSurvivalPanel", canvas);
    StartSurvivalPanel::Widgets w;
    w.bestScoreText = BuildTitle(scene, panel);
    // Both buttons hang from the bottom edge. This one spans 375 to 585 and the next 170 to 330,
    // which leaves 45 between them.
    w.startButton = WideButton(scene, "StartButton", panel, Vec2(0.5f, 0.0f), Vec2(0, 480), Vec2(640, 210),
                               "button_green", "icon_play", "START");
    w.backToNormalButton = WideButton(scene, "BackToNormalButton", panel, Vec2(0.5f, 0.0f), Vec2(0, 250),
                                      Vec2(520, 160), "button_blue", "icon_back", "LEVELS");
    // The round buttons sit in the top corners, 110 units in from both edges, with the x offset
    // mirrored. StartSurvivalPanel slides them in sideways to these places.
    w.settingButton = RoundButton(scene, "SettingButton", panel, Vec2(0.0f, 1.0f), Vec2(110, -110), 150,
                                  "button_circle_blue", "icon_settings");
    w.shopButton = RoundButton(scene, "ShopButton", panel, Vec2(1.0f, 1.0f), Vec2(-110, -110), 150,
                               "button_circle_pink", "icon_shop");
    StartSurvivalPanel* start = panel->AddComponent<StartSurvivalPanel>();
    start->SetWidgets(w);
    return start;
}

// The first-run warning: a card over a veil that takes every tap, closed with its own button, which sits
// above the remote so that a thumb still pressing the remote's buttons as the card pops up misses it.
void BuildWarning(Scene& scene, GameObject* panel, GamePlaySurvivalPanel::Widgets& w) {
    GameObject* holder = FullScreen(scene, "Warning", panel);
    Dim(scene, holder, 0.55f)->SetRaycastTarget(true);
    // The card is centred 290 above the middle and is 940 high, so its lower edge lies at -180.
    // The close button, 125 above that edge, is centred at -55. Moving the card or changing its
    // height moves the button with it, and the button has to stay clear of the remote.
    GameObject* card = Widget(scene, "WarningCard", holder, Vec2(0.5f), Vec2(0, 290), Vec2(860, 940));
    // The panel gets the card's image, not the veil's; the veil belongs to the holder, which is
    // the card's parent.
    w.warningImage = Picture(card, "panel", true);
    Picture(Widget(scene, "Icon", card, Vec2(0.5f, 1.0f), Vec2(0, -170), Vec2(230)), "warning");
    Label(Widget(scene, "Title", card, Vec2(0.5f, 1.0f), Vec2(0, -375), Vec2(800, 130)), "WATCH OUT!", 104,
          SUN);
    GameObject* bodyBox = Widget(scene, "Body", card, Vec2(0.5f), Vec2(0, -95), Vec2(720, 230));
    Text* body = bodyBox->AddComponent<Text>("Three bosses keep sending monsters. Calm each one down "
                                             "before it reaches you. Every ten points brings a skill!",
                                             46.0f);
    body->SetColor(INK);
    // The message is longer than the 720 wide box, so it has to break into lines.
    body->SetWrap(true);
    body->SetAlignment(TextAnchor::MiddleCenter);
    // The words take no taps themselves; the veil behind the card is what stops them.
    body->SetRaycastTarget(false);
    w.warningCloseButton = WideButton(scene, "WarningCloseButton", card, Vec2(0.5f, 0.0f), Vec2(0, 125),
                                      Vec2(520, 160), "button_green", "icon_check", "GOT IT");
}

GamePlaySurvivalPanel* BuildGamePlaySurvival(Scene& scene, GameObject* canvas) {
    GameObject* panel = FullScreen(scene, "GamePlaySurvivalPanel", canvas);
    GamePlaySurvivalPanel::Widgets w;
    w.backButton = RoundButton(scene, "BackButton", panel, Vec2(0.0f, 1.0f), Vec2(100, -110), 140,
                               "button_circle_white", "icon_home");
    // Colours the icon dark so that it stands out on the white circle. This relies on RoundButton
    // naming its icon child "Icon".
    w.backButton->Object().FindChild("Icon")->GetComponent<Image>()->SetColor(INK);
    GameObject* score = Widget(scene, "ScoreText", panel, Vec2(0.5f, 1.0f), Vec2(0, -150), Vec2(500, 170));
    w.scoreText = Label(score, "0", 150, SUN);
    // A child of the score, so it follows the number if that moves. It is anchored to the score's
    // lower edge.
    Label(Widget(scene, "Caption", score, Vec2(0.5f, 0.0f), Vec2(0, -20), Vec2(500, 70)), "SCORE", 52, LILAC);
    // The panel gets the whole object, so plate, star and words can be shown or hidden as one.
    w.skillToast = Widget(scene, "SkillToast", panel, Vec2(0.5f, 1.0f), Vec2(0, -330), Vec2(560, 120));
    Picture(w.skillToast, "button_purple");
    Picture(Widget(scene, "Star", w.skillToast, Vec2(0.0f, 0.5f), Vec2(70, 4), Vec2(90)), "star");
    Label(Widget(scene, "Caption", w.skillToast, Vec2(0.5f), Vec2(35, 4), Vec2(440, 110)), "NEW SKILL!", 66,
          WHITE);
    // Fills warningImage and warningCloseButton in w, so it has to come before SetWidgets.
    BuildWarning(scene, panel, w);
    GamePlaySurvivalPanel* play = panel->AddComponent<GamePlaySurvivalPanel>();
    play->SetWidgets(w);
    return play;
}

ResultSurvivalPanel* BuildResultSurvival(Scene& scene, GameObject* canvas) {
    GameObject* panel = FullScreen(scene, "ResultSurvivalPanel", canvas);
    Dim(scene, panel, 0.6f);
    ResultSurvivalPanel::Widgets w;
    // The glow, trophy and caption are children of the title, so moving or scaling
    // resultTitleRectTrans carries them along.
    GameObject* title = Widget(scene, "ResultTitle", panel, Vec2(0.5f), Vec2(0, 560), Vec2(940, 420));
    w.resultTitleRectTrans = title->GetComponent<RectTransform>();
    Picture(Widget(scene, "Glow", title, Vec2(0.5f, 1.0f), Vec2(0, -110), Vec2(300)), "glow");
    Picture(Widget(scene, "Trophy", title, Vec2(0.5f, 1.0f), Vec2(0, -110), Vec2(200)), "icon_trophy");
    Label(Widget(scene, "Caption", title, Vec2(0.5f, 0.0f), Vec2(0, 90), Vec2(940, 180)), "GAME OVER", 140,
          ROSE);
    // The parts are stacked without overlap around the centre: the title ends at 350, this line
    // spans 310 to 170, the best score 155 to 45, and the buttons start at -65 and -325.
    w.scoreText = Label(Widget(scene, "ScoreText", panel, Vec2(0.5f), Vec2(0, 240), Vec2(900, 140)),
                        "SCORE: 0", 104, WHITE);
    w.highestScoreText =
        Label(Widget(scene, "HighestScoreText", panel, Vec2(0.5f), Vec2(0, 100), Vec2(900, 110)),
              "BEST SCORE: 0", 76, SUN);
    w.continueButton = WideButton(scene, "ContinueButton", panel, Vec2(0.5f), Vec2(0, -160), Vec2(720, 190),
                                  "button_green", "icon_video", "CONTINUE");
    w.backButton = WideButton(scene, "BackButton", panel, Vec2(0.5f), Vec2(0, -410), Vec2(520, 170),
                              "button_grey", "icon_home", "BACK");
    ResultSurvivalPanel* result = panel->AddComponent<ResultSurvivalPanel>();
    result->SetWidgets(w);
    return result;
}
} // namespace

// Fills only the three survival fields of w.
void SurvivalScreenLayout::Build(Scene& scene, GameObject* canvas, UIController::Widgets& w) {
    w.startSurvivalPanel = BuildStartSurvival(scene, canvas);
    w.gamePlaySurvivalPanel = BuildGamePlaySurvival(scene, canvas);
    w.resultSurvivalPanel = BuildResultSurvival(scene, canvas);
}
