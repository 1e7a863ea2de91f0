#pragma once
// Small builders for physics tests: objects with one collider, and a component that records contacts.
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/SphereCollider.h"

#include <string>
#include <vector>

struct SeenContact {
    GameObject* other;
    int layer;
    std::string tag;
    Vec3 normal;
};

class ContactRecorder : public Component {
public:
    std::vector<SeenContact> contacts;
    int taps = 0;

    void OnCollisionEnter(const Collision& c) override {
        contacts.push_back({c.other, c.layer, std::string(c.tag), c.normal});
    }
    void OnTapped() override { ++taps; }
};

inline GameObject* MakeBox(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size,
                           int layer = 0) {
    GameObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->SetPosition(position);
    o->AddComponent<BoxCollider>(size);
    return o;
}

inline GameObject* MakeFloor(Scene& scene, int layer = 0) {
    return MakeBox(scene, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40), layer);
}

// A body with a sphere collider; the Rigidbody comes first, as a template would add them.
inline Rigidbody* MakeBall(Scene& scene, const std::string& name, const Vec3& position, int layer = 0,
                           bool kinematic = false) {
    GameObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->SetPosition(position);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetKinematic(kinematic);
    o->AddComponent<SphereCollider>(0.5f);
    return rb;
}
