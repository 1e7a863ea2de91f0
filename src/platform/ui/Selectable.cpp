/*
 * Tracks whether a control is pressed or usable and shows it by tint and scale. Each change ends
 * in ApplyTint, which derives the look from both flags afresh.
 */
#include "platform/Selectable.h"

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"

Graphic* Selectable::TargetGraphic() const { return _target ? _target : Object().GetComponent<Graphic>(); }

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    // Dropped here, so the control does not look pressed when made interactable again.
    if (!on) _pressed = false;
    ApplyTint();
}

void Selectable::SetTints(const Color& pressed, const Color& disabled) {
    _pressedTint = pressed;
    _disabledTint = disabled;
    ApplyTint();
}

void Selectable::PointerDown() {
    _pressed = true;
    ApplyTint();
}

void Selectable::PointerUp() {
    _pressed = false;
    ApplyTint();
}

// Releases the press, so the control does not come back still pressed.
void Selectable::OnDisable() { PointerUp(); }

void Selectable::ApplyTint() {
    if (auto* rect = Object().GetComponent<RectTransform>()) rect->SetFeedbackScale(_pressed ? _pressedScale : 1.0f);
    Graphic* g = TargetGraphic();
    if (!g) return;
    // The disabled tint wins over the pressed one; white restores the graphic's own color.
    if (!_interactable) g->SetTint(_disabledTint);
    else if (_pressed) g->SetTint(_pressedTint);
    else g->SetTint(Color(1.0f));
}
