/*
 * Puts two labels in a scene, one of them under a panel that is then switched off, calls
 * ChangeToNewFont once and expects both to carry the new font and colour.
 */
#include "platform/Font.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/ChangeFont.h"
#include "support/EngineTest.h"

using ChangeFontTest = EngineTest;

TEST_F(ChangeFontTest, RestylesEveryLabelActiveOrNot) {
    Scene& scene = GetScene();
    Text* shown = scene.CreateObject("shown")->AddComponent<Text>("Play");
    GameObject* panel = scene.CreateObject("panel");
    Text* hidden = scene.CreateObject("hidden", panel)->AddComponent<Text>("Shop");
    panel->SetActive(false);

    // Labels are compared by this font's address, so it must outlive the checks.
    Font font;
    auto* restyle = scene.CreateObject("restyle")->AddComponent<ChangeFont>();
    restyle->newFont = &font;
    restyle->colorFont = MathUtil::Hex(0xFF7AA8);
    restyle->ChangeToNewFont();

    for (Text* t : {shown, hidden}) {
        EXPECT_EQ(&t->GetFont(), &font);
        EXPECT_EQ(t->GetColor(), MathUtil::Hex(0xFF7AA8));
    }
}
