#pragma once
// Keeps an effect turned towards the player's view, so a flat effect never shows its edge.
#include "platform/Component.h"

class FaceCamera : public Component {
protected:
    void LateUpdate() override;
};
