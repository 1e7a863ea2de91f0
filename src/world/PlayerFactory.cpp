/*
 * Assembles the player as a small object tree: the player object carries the mover and the
 * controller, its child carries the camera and the view effects. The controller is wired last
 * because it takes both the mover and the camera.
 */
#include "world/PlayerFactory.h"

#include "game/UnitLayer.h"
#include "game/UnitTag.h"
#include "level/PlayerController.h"
#include "level/ViewShake.h"
#include "platform/Camera.h"
#include "platform/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "world/ThreatArrows.h"

PlayerController* PlayerFactory::Create(Scene& scene) {
    Scene::BuildScope build(scene);
    GameObject* player = scene.CreateObject("Player");
    player->SetTag(UnitTag::PLAYER_TAG);
    player->SetLayer(UnitLayer::PLAYER_LAYER);
    GameObject* camera = scene.CreateObject("Main Camera", player);
    camera->SetTag("MainCamera");
    camera->SetLocalPosition(Vec3(0.0f, EYE_HEIGHT, 0.0f));
    auto* lens = camera->AddComponent<Camera>();
    lens->fieldOfView = FirstPersonView::MIN_VERTICAL_FOV;
    lens->minHorizontalFieldOfView = FirstPersonView::HORIZONTAL_FOV;
    camera->AddComponent<ViewShake>();
    camera->AddComponent<ThreatArrows>()->Build();
    // The constant is in degrees and is turned into radians for the rotation about x.
    camera->SetLocalRotation(glm::angleAxis(FirstPersonView::REST_PITCH * MathUtil::DEG2RAD, Vec3(1, 0, 0)));
    auto* mover = player->AddComponent<CharacterController>();
    mover->SetHeight(CAPSULE_HEIGHT);
    mover->SetRadius(CAPSULE_RADIUS);
    // Half the height, 0.9 for a 1.8 capsule, puts the capsule's bottom at the object's origin,
    // the same point the eye height is measured from.
    mover->SetCenter(Vec3(0.0f, CAPSULE_HEIGHT * 0.5f, 0.0f));
    auto* controller = player->AddComponent<PlayerController>();
    controller->Setup(mover, camera);
    return controller;
}
