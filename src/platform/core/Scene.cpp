#include "platform/Scene.h"

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

Scene::Scene(Engine& engine) : _engine(engine) {
    _objects.reserve(1024);
    _roots.reserve(256);
    _destroyQueue.reserve(256);
    _pendingAwake.reserve(256);
    _stock.reserve(256);
}

Scene::~Scene() = default;

Scene& Scene::Current() {
    return Engine::Get().GetScene();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = _objects.back().get();
    if (parent) {
        o->_parent = parent;
        parent->_children.push_back(o);
        o->_activeInHierarchy = parent->_activeInHierarchy;
    } else {
        _roots.push_back(o);
    }
    return o;
}

GameObject* Scene::Instantiate(const Template& t, GameObject* parent) {
    BuildScope scope(*this);
    if (GameObject* stocked = TakeStocked(t)) {
        // Built at the template's placement, as below.
        stocked->SetParent(parent, false);
        return stocked;
    }
    GameObject* root = CreateObject(t.Name(), parent);
    root->SetLocalPosition(t.Position());
    root->SetLocalRotation(t.Rotation());
    if (t.Valid()) t.Build(*root);
    return root;
}

GameObject* Scene::Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    BuildScope scope(*this);
    GameObject* root = TakeStocked(t);
    if (root) {
        root->SetParent(parent, false);
    } else {
        root = CreateObject(t.Name(), parent);
        if (t.Valid()) t.Build(*root);
    }
    // The given placement wins over whatever the builder set.
    root->SetPosition(position);
    root->SetRotation(rotation);
    return root;
}

void Scene::Stock(const Template& t, int count) {
    if (!t.Valid()) return;
    RememberWanted(t, count);
    if (!_stockHolder) {
        _stockHolder = CreateObject("Stock");
        _stockHolder->MarkSurviveSceneChanges();
        _stockHolder->SetActive(false);
    }
    for (int have = Stocked(t); have < count; ++have) {
        // The copy's components queue on a list of their own: they wake when the copy is taken, not when
        // the build around this call ends.
        std::vector<Component*> outer;
        outer.swap(_pendingAwake);
        const int depth = _buildDepth;
        _buildDepth = 1;
        GameObject* root = CreateObject(t.Name(), _stockHolder);
        // The template's own placement, as Instantiate without one sets it before the build.
        root->SetLocalPosition(t.Position());
        root->SetLocalRotation(t.Rotation());
        std::vector<PutOff> putOffOuter;
        putOffOuter.swap(_putOff);
        ++_stocking;
        t.Build(*root);
        --_stocking;
        _buildDepth = depth;
        StockedCopy copy{t.Identity(), root, {}, {}};
        // What the build made elsewhere (a shared pool it set up, say) wakes as it would have; the steps
        // put off keep their place among the copy's own components.
        size_t step = 0;
        for (size_t i = 0; i <= _pendingAwake.size(); ++i) {
            for (; step < _putOff.size() && _putOff[step].at == i; ++step)
                copy.whenTaken.push_back({copy.asleep.size(), std::move(_putOff[step].step)});
            if (i == _pendingAwake.size()) break;
            Component* c = _pendingAwake[i];
            (&c->Object() == root || c->Object().IsChildOf(root) ? copy.asleep : outer).push_back(c);
        }
        _putOff.swap(putOffOuter);
        _pendingAwake.swap(outer);
        _stock.push_back(std::move(copy));
        if (_buildDepth == 0) WakePending();
    }
}

void Scene::WhenTaken(std::function<void()> step) {
    _putOff.push_back({_pendingAwake.size(), std::move(step)});
}

void Scene::RememberWanted(const Template& t, int count) {
    for (StockWanted& w : _stockWanted)
        if (w.kind.Identity() == t.Identity()) {
            w.count = count;
            return;
        }
    _stockWanted.push_back({t, count});
}

void Scene::Restock() {
    // By index: a build may ask for a stock of its own, which joins the list.
    for (size_t i = 0; i < _stockWanted.size(); ++i) {
        const Template kind = _stockWanted[i].kind;
        Stock(kind, _stockWanted[i].count);
    }
}

void Scene::Unstock(const Template& t) {
    _stockWanted.erase(std::remove_if(_stockWanted.begin(), _stockWanted.end(),
                                      [&](const StockWanted& w) { return w.kind.Identity() == t.Identity(); }),
                       _stockWanted.end());
    for (size_t i = 0; i < _stock.size();) {
        if (_stock[i].kind != t.Identity()) {
            ++i;
            continue;
        }
        MarkDestroy(_stock[i].root);
        _stock.erase(_stock.begin() + static_cast<long>(i));
    }
}

int Scene::Stocked(const Template& t) const {
    int n = 0;
    for (const StockedCopy& c : _stock)
        n += c.kind == t.Identity();
    return n;
}

GameObject* Scene::TakeStocked(const Template& t) {
    // The oldest copy first, so that copies leave the stock in the order they were made.
    for (size_t i = 0; i < _stock.size(); ++i) {
        StockedCopy& c = _stock[i];
        if (c.kind != t.Identity() || c.root->IsDestroyed()) continue;
        GameObject* root = c.root;
        std::vector<Component*> asleep = std::move(c.asleep);
        std::vector<PutOff> whenTaken = std::move(c.whenTaken);
        _stock.erase(_stock.begin() + static_cast<long>(i));
        MoveToEnd(root);
        // The copy's components join the wake list with the steps its build put off run in between, each
        // where the build met it (what a step makes joins the list there).
        size_t step = 0;
        for (size_t k = 0; k <= asleep.size(); ++k) {
            for (; step < whenTaken.size() && whenTaken[step].at == k; ++step)
                whenTaken[step].step();
            if (k < asleep.size()) _pendingAwake.push_back(asleep[k]);
        }
        return root;
    }
    return nullptr;
}

void Scene::MoveToEnd(GameObject* root) {
    // A copy's objects were made one after another: they move together behind every other object, where a
    // copy built now would stand, so searches of the scene meet them in the same order.
    auto first =
        std::find_if(_objects.begin(), _objects.end(), [root](const auto& o) { return o.get() == root; });
    auto last = first;
    while (last != _objects.end() && (last->get() == root || (*last)->IsChildOf(root)))
        ++last;
    std::rotate(first, last, _objects.end());
}

void Scene::ForgetStockedCopies() {
    _stock.erase(std::remove_if(_stock.begin(), _stock.end(),
                                [](const StockedCopy& c) { return c.root->IsDestroyed(); }),
                 _stock.end());
    if (_stockHolder && _stockHolder->IsDestroyed()) _stockHolder = nullptr;
}

Scene::BuildScope::BuildScope(Scene& s) : _scene(s) {
    ++_scene._buildDepth;
}

Scene::BuildScope::~BuildScope() {
    // The depth is already 0 while the list wakes, so a component added directly by an Awake is
    // activated at once instead of queued.
    if (--_scene._buildDepth == 0) _scene.WakePending();
}

void Scene::OnComponentAdded(Component* c) {
    if (_buildDepth > 0)
        _pendingAwake.push_back(c);
    else
        Activate(c);
}

void Scene::WakePending() {
    // Awake may add components or copy templates; those land at the end of the list and wake too.
    for (size_t i = 0; i < _pendingAwake.size(); ++i) {
        Component* c = _pendingAwake[i];
        // A build scope closed inside an Awake wakes this list again: what is awake stays so.
        if (!c->_destroyed && !c->_awoken) Activate(c);
    }
    _pendingAwake.clear();
}

void Scene::Activate(Component* c) {
    // Set before Awake runs, so a nested wake of the list skips this component instead of waking
    // it twice.
    c->_awoken = true;
    _engine.RegisterComponent(c);
    c->Awake();
    // Checked after Awake, which may have destroyed, disabled or deactivated the object.
    // _enabledCalled pairs each OnEnable with one later OnDisable.
    if (!c->_destroyed && c->_enabled && c->_object->ActiveInHierarchy() && !c->_enabledCalled) {
        c->_enabledCalled = true;
        c->OnEnable();
    }
}

void Scene::AddRoot(GameObject* o) {
    _roots.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end());
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->_destroyPending) return;
    if (delay > 0.0f) {
        _delayed.push_back({object, object->Id(), Time::Now() + delay});
        return;
    }
    MarkDestroy(object);
}

void Scene::MarkDestroy(GameObject* o) {
    if (o->_destroyPending) return;
    o->_destroyPending = true;
    if (o->_followers) ++GameObject::s_followedChanges;
    _destroyQueue.push_back(o);
    ReturnLoans(*o);
    for (GameObject* child : o->_children)
        MarkDestroy(child);
}

// What was lent to an object going away goes back to its lender, switched off, unless that goes too.
void Scene::ReturnLoans(GameObject& holder) {
    for (size_t i = 0; i < holder._children.size();) {
        GameObject* child = holder._children[i];
        GameObject* lender = child->_lentFrom;
        if (!lender || lender->_destroyPending) {
            ++i;
            continue;
        }
        child->SetActive(false);
        child->EndLoan();
        ++GameObject::s_loansEndedByDestroy;
    }
}

// Only marks the roots that do not survive a scene change; their objects stay in memory until the
// next FlushDestroys.
void Scene::Clear() {
    for (GameObject* root : _roots)
        if (!root->_survivesSceneChanges) MarkDestroy(root);
}

void Scene::RunDelayedDestroys() {
    const double now = Time::Now();
    for (size_t i = 0; i < _delayed.size();) {
        if (_delayed[i].at <= now + 1e-6) {
            GameObject* o = _delayed[i].object;
            // The last entry fills the gap and i stays put, so the moved entry is checked too.
            // With A and B due and C not, removing A leaves C, B: C is passed over, then B is
            // removed.
            _delayed[i] = _delayed.back();
            _delayed.pop_back();
            MarkDestroy(o);
        } else {
            ++i;
        }
    }
}

void Scene::FlushDestroys() {
    if (_destroyQueue.empty()) return;
    // OnDestroy may destroy more objects: they join the queue and go in this same flush.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        GameObject* o = _destroyQueue[i];
        for (const auto& c : o->_components) {
            if (c->_destroyed) continue;
            // A stocked copy never woke: it has nothing to undo.
            if (!c->_awoken) {
                c->_destroyed = true;
                continue;
            }
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
            c->StopAllRoutines();
            c->OnDestroy();
            c->_destroyed = true;
            Tweens::Kill(c.get());
        }
        Tweens::Kill(o);
    }
    for (GameObject* o : _destroyQueue) {
        for (const auto& c : o->_components)
            _engine.NotifyComponentDestroyed(*c);
        _engine.NotifyObjectDestroyed(*o);
        for (size_t i = 0; i < _delayed.size();)
            if (_delayed[i].object == o) {
                _delayed[i] = _delayed.back();
                _delayed.pop_back();
            } else {
                ++i;
            }
    }
    _engine.CompactComponents();
    if (!_stock.empty() || _stockHolder) ForgetStockedCopies();
    for (GameObject* o : _destroyQueue) {
        if (o->_parent && !o->_parent->_destroyPending) {
            auto& siblings = o->_parent->_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        } else if (!o->_parent) {
            RemoveRoot(o);
        }
        o->_freed = true;
    }
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](const auto& o) { return o->_freed; }),
                   _objects.end());
    _destroyQueue.clear();
}

void Scene::DestroyAllNow() {
    for (GameObject* root : _roots)
        MarkDestroy(root);
    FlushDestroys();
    _delayed.clear();
}

// Scans in creation order, so among active objects of the same name the oldest wins.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (!o->_destroyPending && o->_activeInHierarchy && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : _objects)
        if (!o->_destroyPending && o->_activeInHierarchy && o->Tag() == tag) return o.get();
    return nullptr;
}

// Appends to out without clearing it, so results of several calls can be gathered in one vector.
void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& o : _objects)
        if (!o->_destroyPending && o->_activeInHierarchy && o->Tag() == tag) out.push_back(o.get());
}
