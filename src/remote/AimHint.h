#pragma once
// The first lesson: "Drag to aim", with a finger that drags across the view, in the level that teaches
// aiming, until the beam first turns green. Then the level's button hints take over.
#include "platform/Component.h"
#include "platform/Math.h"

#include <functional>

class RectTransform;
class RemoteController;

class AimHint : public Component {
public:
    // How far the finger sweeps either side of the middle (canvas units) and how long one sweep takes.
    static constexpr float SWEEP = 230.0f;
    static constexpr float SWEEP_SECONDS = 1.6f;

    struct Setup {
        RemoteController* remote = nullptr;
        int level = 0;                    // the level that teaches aiming
        RectTransform* finger = nullptr;  // the dragging hand
        Vec2 fingerAt{0.0f};              // its middle position
    };
    void Configure(const Setup& setup);

    int Level() const { return _level; }
    bool Showing() const;
    // Shows the lesson; aimed is called once when the beam first turns green.
    void Show(std::function<void()> aimed);
    void Close();

protected:
    void LateUpdate() override;

private:
    RemoteController* _remote = nullptr;
    int _level = 0;
    RectTransform* _finger = nullptr;
    Vec2 _fingerAt{0.0f};
    float _time = 0.0f;
    std::function<void()> _aimed;
};
