// A tap on UI never presses the remote button seen behind it: a panel's veil, an ad's card, a hint's
// line or its hand each take the tap for themselves; the same tap beside them presses the button.
#include "RemoteTest.h"

#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "remote/ButtonTutorial.h"
#include "screens/TutorialBuilder.h"
#include "screens/TutorialPanel.h"

namespace {
const Vec3 AHEAD{0.0f, 0.0f, 6.0f};

class UiTapGuardTest : public RemoteTest {
protected:
    UiTapGuardTest() {
        Screen::SetSize(540, 960);
        Spawn(AHEAD);
        Aim(AHEAD);
    }
    // A UI picture that takes the pointer, over the screen rectangle given in pixels.
    GameObject* Cover(const UiRect& pixels) {
        GameObject* root = GetScene().CreateObject("Overlay");
        root->AddComponent<RectTransform>();
        Canvas* canvas = root->AddComponent<Canvas>();
        canvas->SetSortOrder(500);
        GameObject* card = GetScene().CreateObject("Card", root);
        const Vec2 min = canvas->ScreenToCanvas(pixels.min);
        const Vec2 max = canvas->ScreenToCanvas(pixels.Max());
        card->AddComponent<RectTransform>()->Place(Vec2(0.0f), min, max - min, Vec2(0.0f));
        card->AddComponent<Image>()->SetSprite("panel");
        Frames(1);
        return root;
    }
    Vec2 PowerOnScreen() const {
        return Vec2(Camera::Main()->WorldToScreenPoint(camera->FindDeep("Power")->Position()));
    }
};
} // namespace

TEST_F(UiTapGuardTest, ACardOverTheRemoteTakesTheTapAndTheButtonUnderItIsNotPressed) {
    int* presses = CountPresses("Power");
    const Vec2 power = PowerOnScreen();
    GameObject* card = Cover({power - Vec2(60.0f), Vec2(120.0f)});
    Press("Power");
    EXPECT_EQ(*presses, 0) << "the tap on the card went through to the power button";
    EXPECT_TRUE(remote->CanPress());

    GetScene().Destroy(card);
    Frames(1);
    Press("Power");
    EXPECT_EQ(*presses, 1) << "with nothing over it the button takes the tap";
}

TEST_F(UiTapGuardTest, AHintsHandAndLineTakeTheTapsOnThemselves) {
    TutorialPanel* panel = TutorialBuilder::Build(GetScene(), remote);
    Frames(1);
    panel->Init();
    user.SetCurrentLevelId(3);
    panel->ShowTutorial();
    Frames(2);
    for (const char* part : {"Pointer", "Line"}) {
        SCOPED_TRACE(part);
        GameObject* hint = nullptr;
        for (ButtonTutorial* h : panel->Hints())
            if (h->Object().ActiveSelf()) hint = &h->Object();
        ASSERT_NE(hint, nullptr);
        const Vec2 at = hint->FindChild(part)->GetComponent<RectTransform>()->ScreenCenter();
        EXPECT_TRUE(Canvas::PointerOverUi(at));
    }
}
