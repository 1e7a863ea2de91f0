/*
 * Multiplies a small yaw step, scaled by frame time, onto the local rotation.
 */
#include "units/EffectSpin.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

void EffectSpin::Update() {
    Object().SetLocalRotation(Object().LocalRotation() *
                              MathUtil::Euler(0.0f, degreesPerSecond * Time::DeltaTime(), 0.0f));
}
