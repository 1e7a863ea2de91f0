// Every wide button's caption, as its text is drawn at its size, lies in the pill to the right of the
// icon: it neither crowds the icon nor runs past the pill's round end (the lose screen's "SKIP LEVEL" ran
// into its video icon, the small SKIP and the shop's FREE touched theirs).
#include "ScreensFixture.h"

#include <sstream>
#include <string>

namespace {
constexpr float GAP = 6.0f; // units the ink keeps from the icon

void CollectWideButtons(GameObject* o, std::vector<GameObject*>& out) {
    if (o->GetComponent<Button>() && o->FindChild("Icon") && o->FindChild("Caption")) out.push_back(o);
    for (GameObject* child : o->Children()) CollectWideButtons(child, out);
}

std::string Crowding(GameObject* button) {
    const UiRect pill = button->GetComponent<RectTransform>()->CanvasRect();
    const UiRect icon = button->FindChild("Icon")->GetComponent<RectTransform>()->CanvasRect();
    GameObject* caption = button->FindChild("Caption");
    const Text* text = caption->GetComponent<Text>();
    const RectTransform* captionRect = caption->GetComponent<RectTransform>();
    const UiRect box = captionRect->CanvasRect();
    const float scale = box.size.x / captionRect->Size().x; // a window scaling in scales its text too
    const Vec2 ink = (text->PreferredSize() + Vec2(2.0f * text->OutlineWidth())) * scale;
    const float left = box.Center().x - ink.x * 0.5f, right = box.Center().x + ink.x * 0.5f;
    std::ostringstream out;
    if (left < icon.Max().x + GAP * scale) out << "crowds its icon by " << icon.Max().x + GAP * scale - left << "; ";
    if (right > pill.Max().x - pill.size.y * 0.15f)
        out << "runs past the pill's end by " << right - (pill.Max().x - pill.size.y * 0.15f) << "; ";
    return out.str();
}
} // namespace

TEST_F(ScreensFixture, EveryWideButtonsCaptionFitsBesideItsIcon) {
    shop.ListOfSkin.push_back({"preview", "texture", 2, false}); // a locked card shows its FREE button
    StartGame();
    UIController::ShowShopPanel();
    Frames(3);
    std::vector<GameObject*> buttons;
    CollectWideButtons(&ui->Object(), buttons);
    ASSERT_GE(buttons.size(), 10u) << "the start, play, win, lose, survival, warning and shop buttons";
    for (GameObject* button : buttons) {
        const Text* caption = button->FindChild("Caption")->GetComponent<Text>();
        ASSERT_GT(caption->PreferredSize().x, 0.0f) << "the font is loaded";
        EXPECT_EQ(Crowding(button), "") << button->name << " \"" << caption->GetText() << "\"";
    }
}

TEST_F(ScreensFixture, EverySettingsRowsNameFitsBetweenItsBadgeAndItsSwitch) {
    StartGame();
    UIController::ShowSettingPanel();
    Advance(2.0); // the window has scaled in
    GameObject& window = Panels().settingPanel->Object();
    for (const char* row : {"Sound", "Vibration"}) {
        GameObject* o = window.FindChild(std::string("Window/") + row);
        ASSERT_NE(o, nullptr) << row;
        const UiRect badge = o->FindChild("Badge")->GetComponent<RectTransform>()->CanvasRect();
        const UiRect toggle = o->FindChild("Switch")->GetComponent<RectTransform>()->CanvasRect();
        GameObject* caption = o->FindChild("Caption");
        const float ink = caption->GetComponent<Text>()->PreferredSize().x;
        const float middle = caption->GetComponent<RectTransform>()->CanvasRect().Center().x;
        EXPECT_GE(middle - ink * 0.5f, badge.Max().x + GAP) << row;
        EXPECT_LE(middle + ink * 0.5f, toggle.min.x - GAP) << row;
    }
}
