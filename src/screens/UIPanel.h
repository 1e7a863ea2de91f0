#pragma once
// The base of every screen panel. The screen controller knows panels only through these three
// operations; a closed panel is simply an inactive scene object.
#include "platform/Component.h"

class UIPanel : public Component {
public:
    // Called once by the screen controller, before the first show, while the layout is where it was built.
    virtual void Init() {}
    // Activates the panel's object; panels add their entry animation.
    virtual void ShowPanel();
    // Deactivates the panel's object; panels stop their tweens first.
    virtual void ClosePanel();
};
