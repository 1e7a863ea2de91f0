#pragma once
// The engine fixture with a game controller over small authored assets, and the data folder's files.
#include "game/GameController.h"
#include "platform/Files.h"
#include "platform/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

class GameFixture : public EngineTest {
  protected:
    GameFixture() {
        for (int id = 1; id <= 3; ++id)
            shop.ListOfSkin.push_back({"preview", "texture", id, id == 1});
        for (int id = 1; id <= 4; ++id)
            skills.ListOfSkill.push_back({"icon", id, 0.0f, false});
    }

    // Creates the controller; its staged start runs over the next frames.
    GameController* CreateController() {
        Scene::BuildScope build(GetScene());
        controller = GetScene().CreateObject("GameController")->AddComponent<GameController>();
        controller->SetDataAssets(&user, &skills, &shop);
        return controller;
    }
    // Creates the controller and runs its staged start to the end.
    GameController* StartGame() {
        CreateController();
        Frames(3);
        return controller;
    }

    // Text of a file of the data folder.
    std::string Read(const std::string& name) const {
        return Files::ReadText(DataDir().File(name)).value_or("<missing>");
    }
    void Write(const std::string& name, const std::string& text) const {
        Files::WriteAtomic(DataDir().File(name), text);
    }
    bool Has(const std::string& name) const { return Files::Exists(DataDir().File(name)); }

    UserSO user;
    SkillSO skills;
    ShopSO shop;
    GameController* controller = nullptr;
};

// Writes down every call it gets, with what the controller held at that moment.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;

    void Handle() { calls->push_back(name); }
    void HandleId(int id) {
        calls->push_back(name + ":" + std::to_string(id) + " skin " +
                         std::to_string(GameController::CurrentSkinId()));
    }
};
