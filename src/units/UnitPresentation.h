#pragma once
// What a unit shows: one face of its face holder, the state effect lent by the scene's effect pool, its
// looping animation and the colour of its body. The body keeps its look's shared material and is tinted
// with the state's colour and glow, so the bodies of a look are drawn together and a colour change makes
// no copy of anything.
#include "platform/Material.h"
#include "platform/Template.h"
#include "units/EnemyAnimation.h"
#include "units/EnemyState.h"

#include <vector>

class Animator;
class GameObject;
class MeshRenderer;

class UnitPresentation {
public:
    struct Parts {
        Animator* animator = nullptr;
        MeshRenderer* body = nullptr;
        GameObject* faceHolder = nullptr;
        GameObject* vfxHolder = nullptr;
        GameObject* face = nullptr; // shown at first
    };
    void Attach(GameObject& unit, const Parts& parts);

    Animator* GetAnimator() const { return _animator; }
    MeshRenderer* Body() const { return _body; }
    GameObject* Face() const { return _face; }
    GameObject* Effect() const { return _effect; }

    void HideAllFaces();
    // Hides the face shown and shows this one.
    void ShowFace(GameObject* face);
    // Shows or hides the face now shown, which stays the unit's face.
    void SetFaceVisible(bool visible);
    // Replaces the effect shown with a copy of vfx from the pool (none when vfx is empty).
    void ShowEffect(const Template& vfx);
    // Gives the effect shown back to the pool.
    void DropEffect();
    // Asks the pool to keep (or no longer keep) a copy of each kind of effect the unit may show.
    void ReserveEffects(bool reserve, const Template& sleepVfx, const std::vector<EnemyState>& states,
                        const Template& dead);
    // Cross-fades to the record's clip over fraction of the clip's length.
    void Play(const EnemyAnimation* record, float fraction);
    // The body's colour and glow move the fraction t of the way to the material's.
    void BlendBody(const Material& target, float t);
    void SetBody(const Material& material);
    // A size change: a squash to 0.7 of the present size, then a bounce to target, each half of duration.
    void SquashAndGrow(const Vec3& target, float duration);

private:
    GameObject* _unit = nullptr;
    Animator* _animator = nullptr;
    MeshRenderer* _body = nullptr;
    GameObject* _faceHolder = nullptr;
    GameObject* _vfxHolder = nullptr;
    GameObject* _face = nullptr;
    GameObject* _effect = nullptr;
};
