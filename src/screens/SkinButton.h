#pragma once
// One skin's button in the shop: the copied skin button, which selects the skin, and the unlock button on
// its first child, shown while the skin is locked.
class Button;

struct SkinButton {
    int id = 0;
    Button* selectButton = nullptr;
    Button* unlockButton = nullptr;

    SkinButton(int id, Button* selectButton, Button* unlockButton)
        : id(id), selectButton(selectButton), unlockButton(unlockButton) {}
};
