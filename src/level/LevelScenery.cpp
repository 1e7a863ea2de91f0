#include "level/LevelScenery.h"

#include "level/Background.h"
#include "level/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

void LevelScenery::Build(GameObject& root, const LevelData& level) {
    Scene& scene = root.GetScene();
    GameObject* scenery = scene.CreateObject("Scenery", &root);
    for (const SceneryPiece& piece : level.scenery) {
        GameObject* o = scene.CreateObject("Piece", scenery);
        o->SetLocalPosition(piece.position);
        o->SetLocalEulerAngles(Vec3(0.0f, piece.yaw, 0.0f));
    }
    GameObject* sky = scene.CreateObject("Sky", &root);
    root.AddComponent<Background>()->Setup(sky, level.sky.rotateSpeed);
}
