/*
 * Walks the scene's root objects, collects the text labels under them into one list, then gives
 * each the same font and colour.
 */
#include "services/ChangeFont.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"

#include <vector>

void ChangeFont::ChangeToNewFont() {
    std::vector<Text*> labels;
    for (GameObject* root : Object().GetScene().Roots())
        root->GetComponentsInChildren<Text>(labels, true);
    for (Text* label : labels) {
        label->SetFont(newFont);
        label->SetColor(colorFont);
    }
}
