#pragma once
// A widget the pointer acts on: the base of Button and InputField. It tints its target graphic (the
// image on its own object unless set) while pressed and while not interactable, and squashes a little
// while the finger is on it.
#include "platform/Component.h"
#include "platform/Math.h"

class Graphic;

class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Interactable, enabled and on an active object.
    bool CanAct() const { return _interactable && IsActiveAndEnabled(); }
    bool Pressed() const { return _pressed; }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _target = g; ApplyTint(); }
    void SetTints(const Color& pressed, const Color& disabled);
    // The scale while pressed (1: no squash).
    void SetPressedScale(float s) { _pressedScale = s; }

    // Called by the UI's pointer handling.
    void PointerDown();
    void PointerUp();
    // A press and a release both on this widget.
    virtual void Click() {}

protected:
    void Awake() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    Graphic* _target = nullptr;
    Color _pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    Color _disabledTint{0.62f, 0.62f, 0.66f, 0.75f};
    float _pressedScale = 0.94f;
    bool _interactable = true;
    bool _pressed = false;
};
