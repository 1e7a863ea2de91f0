/*
 * Drives a text field through injected taps and keys and checks its focus, filtering, caret and
 * submit callback. The fixture builds a field with a text label, plus a second widget to tap for
 * taking the focus away. Injected text and keys take effect when a frame runs, so a Frames(1)
 * follows them before anything is checked. Submitted strings are gathered in a list.
 */
#include "UiTest.h"

#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Text.h"

#include <string>
#include <vector>

namespace {
class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        GameObject* canvas = &MakeCanvas()->Object();
        GameObject* o = Widget(canvas, Vec2(0.5f), Vec2(0, 300), Vec2(600, 120), "Input");
        o->AddComponent<Image>();
        field = o->AddComponent<InputField>();
        GameObject* label = Widget(o, Vec2(0.5f), Vec2(0.0f), Vec2(560, 100), "Text");
        text = label->AddComponent<Text>("", 60);
        // The label covers most of the field, so it must let taps through to the field's own
        // image.
        text->SetRaycastTarget(false);
        field->SetTextComponent(text);
        field->SetOnSubmit([this](const std::string& s) { submitted.push_back(s); });
        // Spans y -360..-240 while the field spans 240..360, so a tap here cannot touch the field.
        elsewhere = Widget(canvas, Vec2(0.5f), Vec2(0, -300), Vec2(600, 120), "Elsewhere");
        elsewhere->AddComponent<Image>();
    }
    Vec2 FieldCentre() const { return field->Object().GetComponent<RectTransform>()->ScreenCenter(); }

    InputField* field = nullptr;
    Text* text = nullptr;
    GameObject* elsewhere = nullptr;
    std::vector<std::string> submitted;
};
} // namespace

TEST_F(InputFieldTest, ATapFocusesAndADigitFieldTakesOnlyDigitsThenSubmits) {
    field->SetDigitsOnly(true);
    InputInjector::Text("12");
    Frames(1);
    EXPECT_EQ(field->GetText(), "") << "typing without focus goes nowhere";

    Tap(FieldCentre());
    ASSERT_TRUE(field->Focused());
    EXPECT_TRUE(Input::TextInputActive());
    // Filtered character by character: the letter, space and dot are dropped and 1, 2 and 3 stay.
    InputInjector::Text("1a2 .3");
    Frames(1);
    EXPECT_EQ(field->GetText(), "123");
    EXPECT_EQ(text->GetText(), "123");
    InputInjector::Key(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(field->GetText(), "12");

    InputInjector::Key(KeyCode::Return);
    Frames(1);
    EXPECT_EQ(submitted, (std::vector<std::string>{"12"}));
    EXPECT_FALSE(field->Focused());
    EXPECT_FALSE(Input::TextInputActive());
}

TEST_F(InputFieldTest, ATapElsewhereDropsTheFocusAndTheCursorBlinks) {
    Tap(FieldCentre());
    ASSERT_TRUE(field->Focused());
    EXPECT_TRUE(field->CursorVisible());
    EXPECT_TRUE(text->Caret());
    // 36 frames, enough to reach the hidden half of the blink; the 30 frames after the checks
    // bring the caret back.
    Advance(0.6);
    EXPECT_FALSE(field->CursorVisible());
    EXPECT_FALSE(text->Caret());
    Advance(0.5);
    EXPECT_TRUE(field->CursorVisible());

    Tap(elsewhere->GetComponent<RectTransform>()->ScreenCenter());
    EXPECT_FALSE(field->Focused());
    EXPECT_FALSE(text->Caret());
    InputInjector::Text("7");
    Frames(1);
    EXPECT_EQ(field->GetText(), "");
    // Losing the focus to a tap is not a submit.
    EXPECT_TRUE(submitted.empty());
}

TEST_F(InputFieldTest, AnyTextFieldKeepsLettersAndHonoursItsLimit) {
    field->SetCharacterLimit(5);
    Tap(FieldCentre());
    InputInjector::Text("Zap well!");
    Frames(1);
    // The space counts towards the limit: Z, a, p, space, w make five.
    EXPECT_EQ(field->GetText(), "Zap w");
    field->SetDigitsOnly(true);
    // Text set from code is filtered too, at once and without focus. A leading minus survives
    // while the x is dropped, leaving four characters.
    field->SetText("-12x5");
    EXPECT_EQ(field->GetText(), "-125");
}
