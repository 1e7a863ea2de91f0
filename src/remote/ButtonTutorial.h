#pragma once
// One hint of the button tutorial: a hand pointing at a button of the remote with a short line, shown in
// the level that introduces the button, while the button's cap flashes.
#include "platform/Component.h"
#include "platform/Math.h"

class Camera;
class MeshRenderer;
class RectTransform;
class RemoteButton;

class ButtonTutorial : public Component {
public:
    static constexpr int FLASHES = 8;
    static constexpr float FLASH_HALF_PERIOD = 0.15f;
    // Where the hand's fingertip lies in its rectangle: canvas units from the rectangle's middle.
    static constexpr float FINGERTIP_X = -12.0f;
    static constexpr float FINGERTIP_Y = 72.0f;

    // Scene wiring, set by whoever builds the hint (before it wakes).
    struct Setup {
        RemoteButton* remoteButton = nullptr;
        MeshRenderer* meshButtonRender = nullptr;
        int levelHadTut = 0;
        RectTransform* pointer = nullptr; // follows the button on the screen
    };
    void Configure(const Setup& setup);

    RemoteButton* GetRemoteButton() const { return _remoteButton; }
    int LevelHadTut() const { return _levelHadTut; }

    void InitTut() {}
    // Starts the flash.
    void ShowTut();
    // Stops the flash, whitens the button and hides the hint.
    void CloseTut();

protected:
    void LateUpdate() override;
    // The point of the button's rim (its own units) where the fingertip rests.
    Vec3 RimPoint(const Camera& camera) const;

private:
    void ButtonFlashing();
    Routine Flash();
    void RestoreButtonLook();

    RemoteButton* _remoteButton = nullptr;
    MeshRenderer* _meshButtonRender = nullptr;
    int _levelHadTut = 0;
    RoutineHandle _flashButtonCoroutine;
    RectTransform* _pointer = nullptr;
    float _bob = 0.0f;
};
