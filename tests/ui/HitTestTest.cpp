/*
 * Checks which widget receives a tap and when a press and release count as a click. Each button
 * made here adds its name to one shared list, so the list shows both who was hit and in what
 * order. Taps aim at screen centres taken from the live layout, with offsets chosen to fall inside
 * some rectangles and outside others. Overlap, canvas order, disabled buttons, inactive parents
 * and interrupted presses are covered in turn.
 */
#include "UiTest.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace {
class HitTestTest : public UiTest {
protected:
    Button* MakeButton(GameObject* parent, Vec2 position, const char* name) {
        GameObject* o = Widget(parent, Vec2(0.5f), position, Vec2(300, 200), name);
        // The image is what takes the pointer for the button: once it stops being a raycast
        // target, taps fall through to whatever lies below.
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        // The listener keeps the name pointer itself, so pass a literal or a string that outlives
        // the button.
        b->AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    Vec2 CentreOf(const Button* b) const { return b->Object().GetComponent<RectTransform>()->ScreenCenter(); }

    std::vector<std::string> clicks;
};
} // namespace

TEST_F(HitTestTest, TheTopMostWidgetTakesTheTap) {
    Canvas* low = MakeCanvas(0);
    Canvas* high = MakeCanvas(5);
    // Each button is 300 x 200: under spans x -150..150, over 50..350, popup -350..-50 (from the centre).
    Button* under = MakeButton(&low->Object(), Vec2(0, 0), "under");
    MakeButton(&low->Object(), Vec2(200, 0), "over"); // a later sibling draws on top
    MakeButton(&high->Object(), Vec2(-200, 0), "popup");
    MakeButton(&under->Object(), Vec2(0, 50), "child"); // children draw over their parent
    const Vec2 centre = CentreOf(under);

    Tap(centre + Vec2(20, -80));  // under alone
    // The child, spanning y -50..150, covers this point too. "over" still wins because it is a
    // later sibling of the child's parent.
    Tap(centre + Vec2(100, 0));   // under and over
    Tap(centre + Vec2(-100, 0));  // under and the popup on the higher canvas
    Tap(centre + Vec2(20, 60));   // under and its child
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "over", "popup", "child"}));

    // Drops the popup's canvas below the other one at 0. The next tap lies in both "under" and the
    // popup but misses the child, whose lower edge is at y -50.
    high->SetSortOrder(-1);
    clicks.clear();
    Tap(centre + Vec2(-100, -80));
    EXPECT_EQ(clicks, (std::vector<std::string>{"under"}));
}

TEST_F(HitTestTest, NotInteractableSwallowsTheTapAndTintsWhileLabelsLetItThrough) {
    Canvas* canvas = MakeCanvas();
    MakeButton(&canvas->Object(), Vec2(0, 0), "back");
    Button* front = MakeButton(&canvas->Object(), Vec2(0, 0), "front");
    GameObject* caption = Widget(&front->Object(), Vec2(0.5f), Vec2(0.0f), Vec2(280, 100), "caption");
    Text* text = caption->AddComponent<Text>("GO", 60);
    // The caption sits right where the taps land, so it must let them pass to the button beneath
    // it.
    text->SetRaycastTarget(false);
    Image* frontImage = front->Object().GetComponent<Image>();

    front->SetInteractable(false);
    EXPECT_LT(frontImage->DrawColor().r, 0.9f);
    Tap(CentreOf(front));
    EXPECT_TRUE(clicks.empty()) << "a disabled button still covers what lies below";

    front->SetInteractable(true);
    EXPECT_EQ(frontImage->DrawColor(), Color(1.0f));
    Tap(CentreOf(front));
    frontImage->SetRaycastTarget(false); // now nothing of front takes the pointer
    Tap(CentreOf(front));
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
}

TEST_F(HitTestTest, WidgetsUnderAnInactiveParentDoNotHit) {
    Canvas* canvas = MakeCanvas();
    Button* base = MakeButton(&canvas->Object(), Vec2(0, 0), "base");
    GameObject* panel = Widget(&canvas->Object(), Vec2(0.5f), Vec2(0.0f), Vec2(600, 600), "panel");
    Button* onPanel = MakeButton(panel, Vec2(0, 0), "onPanel");
    panel->SetActive(false);
    Tap(CentreOf(onPanel));
    // A query and not a tap, so it adds nothing to clicks.
    EXPECT_EQ(Canvas::SelectableAt(CentreOf(onPanel)), base);
    panel->SetActive(true);
    Tap(CentreOf(onPanel));
    // Switches off the canvas itself, two levels above onPanel; the third tap must leave the list
    // at two names.
    canvas->Object().SetActive(false);
    Tap(CentreOf(onPanel));
    EXPECT_EQ(clicks, (std::vector<std::string>{"base", "onPanel"}));
}

TEST_F(HitTestTest, AClickNeedsPressAndReleaseOnTheSameButtonAndCallsListenersInOrder) {
    Canvas* canvas = MakeCanvas();
    Button* a = MakeButton(&canvas->Object(), Vec2(-300, 0), "a");
    Button* b = MakeButton(&canvas->Object(), Vec2(300, 0), "b");
    a->AddListener([this] { clicks.push_back("a2"); });
    a->AddListener([this] { clicks.push_back("a3"); });

    // Measured before the press, because pressing shrinks the rectangle.
    const float width = a->Object().GetComponent<RectTransform>()->ScreenRect().size.x;
    Press(CentreOf(a));
    EXPECT_TRUE(a->Pressed());
    EXPECT_LT(a->Object().GetComponent<RectTransform>()->ScreenRect().size.x, width) << "squashed under the finger";
    Release(CentreOf(b));
    EXPECT_FALSE(a->Pressed());
    EXPECT_TRUE(clicks.empty());

    Press(CentreOf(a));
    // A button reaches 150 units sideways and 100 up from its centre, so this release point is off
    // centre but still inside.
    Release(CentreOf(a) + Vec2(100, 50)); // still on a
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a2", "a3"}));
    (void)b;
}

TEST_F(HitTestTest, AButtonThatTurnsOffWhilePressedDoesNotClick) {
    Canvas* canvas = MakeCanvas();
    Button* a = MakeButton(&canvas->Object(), Vec2(0, 0), "a");
    Press(CentreOf(a));
    a->SetInteractable(false);
    Release(CentreOf(a));
    // Turned back on so that the second press starts normally and only the deactivation below can
    // stop its click.
    a->SetInteractable(true);
    Press(CentreOf(a));
    a->Object().SetActive(false);
    Release(CentreOf(a));
    EXPECT_TRUE(clicks.empty());
}
