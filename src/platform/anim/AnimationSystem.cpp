/*
 * Walks from a dying object's parent up to the root, calling ForgetNode on each Animator found
 * there.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

void AnimationSystem::ObjectDestroyed(GameObject& object) {
    for (GameObject* o = object.Parent(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* animator = dynamic_cast<Animator*>(c.get())) animator->ForgetNode(object);
}
