/*
 * Turns the object towards the main camera in LateUpdate, after the frame's ordinary updates.
 */
#include "remote/FaceCamera.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"

void FaceCamera::LateUpdate() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Vec3 toCamera = camera->Object().Position() - Object().Position();
    // Within 0.001 units of the camera there is no usable direction to look along.
    if (glm::dot(toCamera, toCamera) < 1e-6f) return;
    Object().LookAt(Object().Position() + toCamera);
}
