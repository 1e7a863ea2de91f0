/*
 * Turns the sky object a little each frame and hands its rotation to the sky.
 */
#include "level/Background.h"

#include "platform/GameObject.h"
#include "platform/Sky.h"
#include "platform/Time.h"

void Background::Update() {
    if (!_skyTrans) return;
    // Scaled by frame time: at speed 5 a full turn takes 72 seconds.
    Quat turn = glm::angleAxis(_rotateSpeed * Time::DeltaTime() * MathUtil::DEG2RAD, Vec3(0, 1, 0));
    _skyTrans->SetLocalRotation(_skyTrans->LocalRotation() * turn);
    Sky::SetRotation(_skyTrans->Rotation());
}
