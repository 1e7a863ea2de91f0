/*
 * Builds the player as a tagged root with a camera child at eye height, then hands the controller
 * that camera and the capsule mover.
 */
#include "level/PlayerFactory.h"

#include "game/UnitLayer.h"
#include "game/UnitTag.h"
#include "level/PlayerController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#if __has_include("platform/CharacterController.h")
#include "platform/CharacterController.h"
#define ZW_HAS_CHARACTER_CONTROLLER 1
#endif

PlayerController* PlayerFactory::Create(Scene& scene) {
    Scene::BuildScope build(scene);
    GameObject* player = scene.CreateObject("Player");
    player->SetTag(UnitTag::PLAYER_TAG);
    player->SetLayer(UnitLayer::PLAYER_LAYER);
    GameObject* camera = scene.CreateObject("Main Camera", player);
    camera->SetTag("MainCamera");
    camera->SetLocalPosition(Vec3(0.0f, EYE_HEIGHT, 0.0f));
    camera->AddComponent<Camera>();
    // Stays null without the component's header; the controller then translates the object
    // directly and never counts as grounded.
    CharacterController* mover = nullptr;
#ifdef ZW_HAS_CHARACTER_CONTROLLER
    mover = player->AddComponent<CharacterController>();
    mover->height = CAPSULE_HEIGHT;
    mover->radius = CAPSULE_RADIUS;
    // Half the height up puts the capsule's bottom at the object's origin, the point placed on
    // path points.
    mover->center = Vec3(0.0f, CAPSULE_HEIGHT * 0.5f, 0.0f);
#endif
    auto* controller = player->AddComponent<PlayerController>();
    controller->Setup(mover, camera);
    return controller;
}
