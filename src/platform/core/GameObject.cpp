#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

GameObject::GameObject(Scene& scene, std::string n) : _scene(scene), _id(scene.NextId()), name(std::move(n)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    ++Component::s_activationChanges;
    if (_followers) ++s_followedChanges;
    ApplyActiveChange(now);
    for (GameObject* child : _children) child->RefreshActive();
}

void GameObject::ApplyActiveChange(bool nowActive) {
    for (const auto& c : _components) {
        c->_objectActive = nowActive;
        if (nowActive && Engine::Exists()) Engine::Get().Unpark(c.get());
    }
    if (_destroyPending) return;
    for (const auto& c : _components) {
        if (!c->_awoken || c->_destroyed) continue;
        if (nowActive && c->_enabled && !c->_enabledCalled) {
            c->_enabledCalled = true;
            c->OnEnable();
        } else if (!nowActive) {
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
            // An inactive object runs no routines.
            c->StopAllRoutines();
        }
    }
}

void GameObject::RegisterComponent(Component* c) {
    c->_object = this;
    c->_objectActive = _activeInHierarchy;
    _scene.OnComponentAdded(c);
}

namespace {
// Where a child at this local position sits: the last column of parent * local, summed as glm's matrix
// product sums it.
Vec4 PlacedColumn(const Mat4& parent, const Vec3& p) {
    return parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3] * 1.0f;
}
} // namespace

uint64_t GameObject::s_transformChanges = 0;
uint64_t GameObject::s_mirroredChanges = 0;
uint64_t GameObject::s_followedChanges = 0;
uint64_t GameObject::s_loansEndedByDestroy = 0;

void GameObject::MarkTransformDirty() {
    // Every child of a dirty object is dirty already, and its stamp moved when it became so: whoever
    // read its transform since made it clean again. A child's matrix or rotation is clean only if its
    // parent's is: working either out works out the parent's first.
    if (_worldDirty && _rotationDirty) return;
    _worldDirty = true;
    _rotationDirty = true;
    ++_transformStamp;
    ++s_transformChanges;
    if (_mirrors) ++s_mirroredChanges;
    if (_followers) ++s_followedChanges;
    // Children all dirty since the last pass: an animated part moved every frame need not visit them.
    if (_childrenDirty) return;
    for (GameObject* child : _children) child->MarkTransformDirty();
    _childrenDirty = true;
}

void GameObject::SetLocalPosition(const Vec3& p) {
    // An animation or a follower often writes what is there already: nothing moves.
    if (p == _localPosition) return;
    _localPosition = p;
    _worldDirty = false;
    MarkTransformDirty();
}

void GameObject::SetLocalRotation(const Quat& r) {
    const Quat normalized = glm::normalize(r);
    if (normalized == _localRotation) return;
    _localRotation = normalized;
    _worldDirty = false;
    MarkTransformDirty();
}

void GameObject::SetLocalScale(const Vec3& s) {
    if (s == _localScale) return;
    _localScale = s;
    _worldDirty = false;
    MarkTransformDirty();
}

void GameObject::SetLocalTransform(const Vec3& p, const Quat& r, const Vec3& s) {
    // Each part is taken only where it differs, as its own setter would.
    const Quat normalized = glm::normalize(r);
    bool changed = false;
    if (!(p == _localPosition)) _localPosition = p, changed = true;
    if (!(normalized == _localRotation)) _localRotation = normalized, changed = true;
    if (!(s == _localScale)) _localScale = s, changed = true;
    if (!changed) return;
    _worldDirty = false;
    MarkTransformDirty();
}

const Mat4& GameObject::LocalToWorld() const {
    if (_worldDirty) {
        // Translation * rotation * scale, written out: the same matrix without multiplying by the ones
        // and zeros of the plain translation and scale matrices.
        Mat4 local = glm::mat4_cast(_localRotation);
        local[0] *= _localScale.x;
        local[1] *= _localScale.y;
        local[2] *= _localScale.z;
        local[3] = Vec4(_localPosition, 1.0f);
        if (_parent) {
            const Mat4& parent = _parent->LocalToWorld();
            _world = parent * local;
            // The same column Position() works out on its own.
            _world[3] = PlacedColumn(parent, _localPosition);
        } else {
            _world = local;
        }
        _worldDirty = false;
        if (_parent) _parent->_childrenDirty = false;
    }
    return _world;
}

Vec3 GameObject::Position() const {
    if (!_worldDirty) return Vec3(_world[3]);
    // Only the matrix's last column, by the function LocalToWorld takes it from (so the same bits): many
    // objects are asked where they are after each move and never for the rest of their matrix (a body
    // written back by the physics, a unit's effect holder).
    if (!_parent) return _localPosition;
    return Vec3(PlacedColumn(_parent->LocalToWorld(), _localPosition));
}

Quat GameObject::Rotation() const {
    // Kept until the transform changes: a unit's turn, its effect and the physics write-back each ask.
    if (_rotationDirty) {
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _rotationDirty = false;
        if (_parent) _parent->_childrenDirty = false;
    }
    return _worldRotation;
}

Vec3 GameObject::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void GameObject::SetPosition(const Vec3& world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

void GameObject::SetRotation(const Quat& world) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

void GameObject::SetPositionAndRotation(const Vec3& world, const Quat& worldRotation) {
    if (!_parent) {
        SetLocalTransform(world, worldRotation, _localScale);
        return;
    }
    SetLocalTransform(_parent->InverseTransformPoint(world), glm::inverse(_parent->Rotation()) * worldRotation,
                      _localScale);
}

Vec3 GameObject::Forward() const { return Rotation() * Vec3(0, 0, 1); }
Vec3 GameObject::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 GameObject::Up() const { return Rotation() * Vec3(0, 1, 0); }

Vec3 GameObject::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

const Mat4& GameObject::WorldToLocal() const {
    const Mat4& world = LocalToWorld();
    // Read just after the transform was: whatever changes it later moves the stamp again.
    if (!_inverse) {
        _inverse = std::make_unique<Inverse>();
        _inverse->stamp = _transformStamp - 1;
    }
    if (_inverse->stamp != _transformStamp) {
        _inverse->matrix = glm::inverse(world);
        _inverse->stamp = _transformStamp;
    }
    return _inverse->matrix;
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 GameObject::TransformDirection(const Vec3& local) const { return Rotation() * local; }

void GameObject::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 dir = worldTarget - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(MathUtil::LookRotation(glm::normalize(dir), up));
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        _scene.RemoveRoot(this);
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    else _scene.AddRoot(this);
    _worldDirty = false;
    MarkTransformDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            if (std::abs(parentScale[i]) < 1e-6f) parentScale[i] = 1.0f;
        SetLocalScale(worldScale / parentScale);
    }
    RefreshActive();
}

void GameObject::LendTo(GameObject& holder) {
    if (_lentFrom) EndLoan();
    GameObject* from = _parent;
    if (!from) return; // a root has nothing to go back under
    SetParent(&holder, false);
    if (_parent != &holder) return;
    _lentFrom = from;
    SetLocalTransform(Vec3(0.0f), Quat(1, 0, 0, 0), Vec3(1.0f));
}

void GameObject::EndLoan() {
    if (!_lentFrom) return;
    GameObject* back = _lentFrom;
    _lentFrom = nullptr;
    SetParent(back, true);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : _children) {
        if (child->_destroyPending || child->name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindDeep(std::string_view n) {
    if (name == n) return this;
    for (GameObject* child : _children)
        if (GameObject* found = child->FindDeep(n)) return found;
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}
