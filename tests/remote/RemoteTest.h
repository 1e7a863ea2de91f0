#pragma once
// A game controller over small assets, a camera holding the real remote, a floor, and units to aim at.
// Presses go in the way a player's do: aim the camera, then a pointer press over the button's collider.
#include "game/GameController.h"
#include "level/FirstPersonView.h"
#include "level/UnitSpawn.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/InputInjector.h"
#include "platform/Scene.h"
#include "remote/PowerButton.h"
#include "remote/RemoteBuilder.h"
#include "remote/RemoteButton.h"
#include "remote/RemoteController.h"
#include "remote/SkillButton.h"
#include "services/AudioController.h"
#include "support/EngineTest.h"
#include "units/Enemy.h"
#include "world/LevelBuilder.h"

#include <memory>
#include <string>
#include <vector>

class RemoteTest : public EngineTest {
protected:
    static constexpr float EYE_HEIGHT = FirstPersonView::EYE_HEIGHT;

    RemoteTest() {
        const char* textures[] = {"remote_classic", "remote_bubblegum", "remote_mint", "remote_sunny"};
        for (int id = 1; id <= 4; ++id)
            shop.ListOfSkin.push_back({"preview", textures[id - 1], id, id == 1});
        for (int id : RemoteBuilder::SkillIds())
            skills.ListOfSkill.push_back({"icon", id, 0.0f, false});
        Scene& scene = GetScene();
        {
            Scene::BuildScope build(scene);
            controller = scene.CreateObject("GameController")->AddComponent<GameController>();
            controller->SetDataAssets(&user, &skills, &shop);
            scene.CreateObject("Audio")->AddComponent<AudioController>()->LoadAuthoredLists();
            GameObject* floor = scene.CreateObject("Floor");
            floor->SetLocalPosition(Vec3(0.0f, -0.5f, 0.0f));
            floor->AddComponent<BoxCollider>(Vec3(60.0f, 1.0f, 60.0f));
        }
        Frames(3);
        camera = scene.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetLocalPosition(Vec3(0.0f, EYE_HEIGHT, 0.0f));
        auto* lens = camera->AddComponent<Camera>();
        lens->fieldOfView = FirstPersonView::MIN_VERTICAL_FOV;
        lens->minHorizontalFieldOfView = FirstPersonView::HORIZONTAL_FOV;
        RestView();
        remote = RemoteBuilder::Build(*camera);
        remote->Init();
        remote->SetIsEnable(true);
        remote->SetPowerButton(3);
        Frames(1);
    }

    // A unit standing still (stunned) with its feet at the point.
    Enemy* Spawn(const Vec3& at, UnitVariant variant = UnitVariant::Ground) {
        UnitSpawn spawn;
        spawn.variant = variant;
        spawn.state = 3;
        spawn.position = at;
        GameObject* unit = LevelBuilder::SpawnUnit(spawn, nullptr);
        Frames(1);
        return unit->GetComponent<Enemy>();
    }

    // The player's view at rest: level, looking down the resting pitch towards +z.
    void RestView() {
        camera->SetRotation(glm::angleAxis(FirstPersonView::REST_PITCH * MathUtil::DEG2RAD, Vec3(1, 0, 0)));
    }

    // Turns the view so that the remote's ray runs through the point, and lets a frame aim. The tip sits
    // off the eye, so each turn moves it a little: a few turns close in.
    void Aim(const Vec3& at) {
        const Vec3 target = at + Vec3(0.0f, 0.4f, 0.0f);
        GameObject* ray = camera->FindDeep("Ray");
        Vec3 lookAt = target;
        for (int i = 0; i < 8; ++i) {
            camera->LookAt(lookAt);
            const Vec3 origin = ray->Position();
            const Vec3 along = -ray->Forward();
            const Vec3 passes = origin + along * glm::dot(target - origin, along);
            lookAt += target - passes;
        }
        Frames(1);
    }
    void AimAway() {
        camera->LookAt(camera->Position() + Vec3(0.0f, 1.0f, -1.0f));
        Frames(1);
    }

    template <class T = RemoteButton> T* Button(const std::string& name) {
        GameObject* object = camera->FindDeep(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // A finger on the button's collider: down this frame, up the next.
    void Press(const std::string& name) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(camera->FindDeep(name)->Position());
        InputInjector::PointerDown(pixel.x, pixel.y);
        Frames(1);
        InputInjector::PointerUp(pixel.x, pixel.y);
        Frames(1);
    }

    // How many accepted presses a button has had from now on.
    int* CountPresses(const std::string& name) {
        auto counter = std::make_shared<int>(0);
        _counters.push_back(counter);
        Button(name)->OnPressAction.Add([counter](Enemy*) { ++*counter; });
        return counter.get();
    }

    std::string AnimatorState() const {
        return camera->FindDeep("Remote")->GetComponent<Animator>()->CurrentStateName();
    }

    UserSO user;
    SkillSO skills;
    ShopSO shop;
    GameController* controller = nullptr;
    GameObject* camera = nullptr;
    RemoteController* remote = nullptr;

private:
    std::vector<std::shared_ptr<int>> _counters;
};
