#pragma once
// A scene object: name, tag, layer, active flag, a transform in a parent/child tree, and components.
#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // The object's name is the public field `name`, declared at the end of the class.

    Scene& GetScene() const { return _scene; }
    uint32_t Id() const { return _id; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Active flag of this object alone; ActiveInHierarchy also needs every parent active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Deactivating calls OnDisable below and stops the routines of the components below.
    void SetActive(bool active);
    // Marked for destroy at the end of this frame.
    bool IsDestroyed() const { return _destroyPending; }

    // Keeps this object (a root) when the scene is cleared.
    void MarkSurviveSceneChanges() { _survivesSceneChanges = true; }
    bool SurvivesSceneChanges() const { return _survivesSceneChanges; }

    // Transform, local to the parent.
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(MathUtil::Euler(degrees)); }
    Vec3 LocalEulerAngles() const { return MathUtil::EulerAngles(_localRotation); }
    void SetLocalScale(const Vec3& s);
    // All three at once, the same as setting each in turn, with one change of the transform (an object
    // that follows another, every frame).
    void SetLocalTransform(const Vec3& position, const Quat& rotation, const Vec3& scale);

    // Transform in world space.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return MathUtil::EulerAngles(Rotation()); }
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    // Both at once, the same as SetPosition then SetRotation, with one change of the transform (the
    // physics world writing a body's pose back, every body every step).
    void SetPositionAndRotation(const Vec3& world, const Quat& worldRotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(MathUtil::Euler(degrees)); }
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));
    // Moves each time this object's world transform changes (its own or a parent's), so a system that
    // mirrors the transform (the physics world) can tell at a glance whether it has to look again.
    uint32_t TransformStamp() const { return _transformStamp; }
    // Moves each time any object's world transform changes.
    static uint64_t TransformChanges() { return s_transformChanges; }
    // A system that mirrors this object's transform (the physics world, once per body) says so, so that
    // it can tell whether any of the objects it mirrors moved without looking at each of them.
    void AddMirror() { ++_mirrors; }
    void RemoveMirror() { --_mirrors; }
    // Moves each time the world transform of a mirrored object changes.
    static uint64_t MirroredTransformChanges() { return s_mirroredChanges; }
    // A system that copies this object's placement and active state every frame (an effect that follows
    // a unit) says so, so that it can tell whether any of the objects it follows changed at all.
    void AddFollower() { ++_followers; }
    void RemoveFollower() { --_followers; }
    // Moves each time an object with followers moves, changes its active state or is marked for destroy.
    static uint64_t FollowedChanges() { return s_followedChanges; }

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    // worldPositionStays keeps the world placement; otherwise the local values stay.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Hangs this object under holder at holder's own placement (an effect shown on a unit): it moves and
    // shows with holder without being copied there every frame. If holder is destroyed first, this object
    // goes back under the parent it had, switched off, instead of going with holder. Only an object with
    // a parent can be lent, and the parent must end its loans before it goes itself.
    void LendTo(GameObject& holder);
    // Back under the parent it was lent from (nothing if it is not lent).
    void EndLoan();
    bool OnLoan() const { return _lentFrom != nullptr; }
    // Moves each time a loan ends because its holder was destroyed.
    static uint64_t LoansEndedByDestroy() { return s_loansEndedByDestroy; }
    const std::vector<GameObject*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* Child(int index) const { return _children.at(index); }
    // First child with this name; a path "a/b" walks down.
    GameObject* FindChild(std::string_view path) const;
    // First object with this name here or below, depth first.
    GameObject* FindDeep(std::string_view name);
    bool IsChildOf(const GameObject* ancestor) const;

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    // This object first, then its children depth first in child order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Engine;
    void RegisterComponent(Component* c);
    void MarkTransformDirty();
    // The inverse of LocalToWorld, kept until the transform changes: children placed in world space
    // (a crowd under its arena) ask for it one after another.
    const Mat4& WorldToLocal() const;
    void RefreshActive();
    void ApplyActiveChange(bool nowActive);

    Scene& _scene;
    uint32_t _id;
    int _layer = 0;
    // The flags and the stamp that per-frame code checks on every object sit together ahead of the
    // transform: a look at an object that has not changed reads little of it.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _freed = false;
    bool _survivesSceneChanges = false;
    mutable bool _worldDirty = true;
    mutable bool _rotationDirty = true; // the world rotation, kept apart from the matrix
    mutable bool _childrenDirty = true; // every child's world transform is dirty too
    uint32_t _transformStamp = 0;
    uint16_t _mirrors = 0;
    uint16_t _followers = 0;
    GameObject* _parent = nullptr;
    GameObject* _lentFrom = nullptr; // the parent to go back to while lent to another
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
    mutable Quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Mat4 _world{1.0f};
    static uint64_t s_transformChanges;
    static uint64_t s_mirroredChanges;
    static uint64_t s_followedChanges;
    static uint64_t s_loansEndedByDestroy;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    struct Inverse {
        Mat4 matrix{1.0f};
        uint32_t stamp = 0; // the transform stamp it was worked out at
    };
    mutable std::unique_ptr<Inverse> _inverse; // made when first asked for
    // Names and tags come last: a frame's transform work never reads them.
    std::string _tag = "Untagged";

public:
    std::string name;
};

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    _components.push_back(std::move(owned));
    RegisterComponent(raw);
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : _children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
