#pragma once
// The objects of the running game. Owned by the Engine; reach it with Scene::Current().
#include "platform/GameObject.h"
#include "platform/Template.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();

    static Scene& Current();

    // A new empty object, active, at the origin of its parent.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies a template at its own placement (a stocked copy when there is one).
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    // Copies a template at a given world placement.
    GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Builds copies of a template ahead, up to count kept, asleep and out of the game's reach: inactive
    // under a holder of their own, their components not yet awake. Instantiate of that template then takes
    // one instead of building it (play copies nothing from the heap) and wakes it as a fresh copy wakes.
    // For templates whose build depends on nothing but the template itself (units, effects); call it while
    // a level or an arena is built. The copies outlast scene changes.
    void Stock(const Template& t, int count);
    // Whether a copy for the stock is being built (a build that must not act outside its copy asks).
    bool Stocking() const { return _stocking > 0; }
    // While a copy is built into the stock: a step of its build that acts outside the copy (reserving shared
    // effects, say) is put off until the copy is taken, and then runs at the same point among the copy's
    // components as in a build made then, so whatever it makes wakes in the same order.
    void WhenTaken(std::function<void()> step);
    // Drops the copies of that template waiting in the stock and the count asked for it (at the end of this
    // frame, as Destroy).
    void Unstock(const Template& t);
    // Copies of that template waiting in the stock.
    int Stocked(const Template& t) const;
    // Tops every template's stock up to the count last asked for it (the game calls it as a level starts).
    void Restock();
    // Removes the object and its children at the end of this frame (or after delay seconds of game time).
    void Destroy(GameObject* object, float delay = 0.0f);
    // Destroys every object not marked to survive scene changes (at the end of this frame).
    void Clear();
    // Destroys every object at once (shutdown: before the backend's systems go away).
    void DestroyAllNow();

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T> T* FindObjectOfType() const;
    const std::vector<GameObject*>& Roots() const { return _roots; }
    // Every live object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // While a build scope is open, Awake of new components waits until the outermost scope closes,
    // so a template's fields are all set before any of its components wakes.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& _scene;
    };

    Engine& GetEngine() const { return _engine; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Component;
    uint32_t NextId() { return ++_lastId; }
    void OnComponentAdded(Component* c);
    void WakePending();
    void Activate(Component* c);
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);
    void MarkDestroy(GameObject* o);
    void ReturnLoans(GameObject& holder);
    void RunDelayedDestroys();
    void FlushDestroys();
    GameObject* TakeStocked(const Template& t);
    void RememberWanted(const Template& t, int count);
    void ForgetStockedCopies();
    void MoveToEnd(GameObject* root);

    struct DelayedDestroy {
        GameObject* object;
        uint32_t id;
        double at;
    };

    Engine& _engine;
    uint32_t _lastId = 0;
    int _buildDepth = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _pendingAwake;
    std::vector<GameObject*> _destroyQueue;
    std::vector<DelayedDestroy> _delayed;

    struct PutOff {
        size_t at = 0; // the number of the copy's components queued before it
        std::function<void()> step;
    };
    struct StockedCopy {
        const void* kind = nullptr;
        GameObject* root = nullptr;
        std::vector<Component*> asleep; // in the order a fresh copy would wake them
        std::vector<PutOff> whenTaken;
    };
    struct StockWanted {
        Template kind;
        int count = 0;
    };
    GameObject* _stockHolder = nullptr;
    int _stocking = 0;
    std::vector<StockedCopy> _stock;
    std::vector<PutOff> _putOff; // the steps of the copy being built, at places in the whole wake list
    std::vector<StockWanted> _stockWanted;
};

template <class T> T* Scene::FindObjectOfType() const {
    for (const auto& o : _objects) {
        if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}
