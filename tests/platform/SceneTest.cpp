/*
 * Builds small object trees in the scene, runs frames with Frames or Advance, and checks which
 * component hooks ran, in what order, and where objects ended up. Hooks write to the shared list
 * g_events, which the fixture empties before each test and some tests empty again midway to look
 * at a few frames alone. Changes made between frames are told apart from changes made by a
 * component during its own tick, since the two take effect at different moments. The later tests
 * mix reads and moves so that a transform value kept from before a move would show up as a wrong
 * result.
 */
#include "platform/Engine.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

namespace {
// One log for all components, so that calls on different objects can be compared in order. It
// outlives a single test and must be emptied before each.
std::vector<std::string> g_events;

// Logs the hooks that mark a change of state and only counts the ticks, so a long run does not
// swamp the log.
class Probe : public Component {
public:
    // Read at the moment of each call: a hook that runs before the test sets the label is logged
    // as "probe".
    std::string label = "probe";
    int updates = 0;
    int fixedUpdates = 0;
    void Awake() override { g_events.push_back(label + ":awake"); }
    void OnEnable() override { g_events.push_back(label + ":enable"); }
    void Start() override { g_events.push_back(label + ":start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { g_events.push_back(label + ":disable"); }
    void OnDestroy() override { g_events.push_back(label + ":destroy"); }
};

// Makes one child from inside its own tick; the pointer keeps later ticks from making more.
class Spawner : public Component {
public:
    Probe* spawned = nullptr;
    void Update() override {
        if (!spawned) spawned = Object().GetScene().CreateObject("child")->AddComponent<Probe>();
    }
};
} // namespace

class SceneTest : public EngineTest {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(SceneTest, TemplateComponentsWakeAfterTheWholeCopyIsBuilt) {
    // The label is set last on purpose. Had AddComponent woken the probe at once, the log would
    // open with "probe:awake" instead of "built".
    Template t("unit", [](GameObject& root) {
        auto* p = root.AddComponent<Probe>();
        g_events.push_back("built");
        p->label = "configured";
    });
    GameObject* o = GetScene().Instantiate(t, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    EXPECT_EQ(g_events, (std::vector<std::string>{"built", "configured:awake", "configured:enable"}));
    EXPECT_EQ(o->Position(), Vec3(1, 2, 3));
    EXPECT_EQ(o->name, "unit");
    Frames(1);
    // Start is put off until the first frame, after Awake and OnEnable have run during
    // Instantiate.
    EXPECT_EQ(g_events.back(), "configured:start");
}

TEST_F(SceneTest, ComponentsCreatedDuringAFrameStartOnTheNextFrame) {
    auto* spawner = GetScene().CreateObject("spawner")->AddComponent<Spawner>();
    // The spawner's first tick creates the probe in the middle of the pass; the probe must sit
    // that pass out, so its count is 0 now and 1 a frame later.
    Frames(1);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->updates, 0);
    Frames(1);
    EXPECT_EQ(spawner->spawned->updates, 1);
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* parent = GetScene().CreateObject("parent");
    GameObject* child = GetScene().CreateObject("child", parent);
    child->AddComponent<Probe>()->label = "child";
    // Destroying works in two steps: the parent and its child are marked and hidden from Find at
    // once, but stay in Objects until the frame ends. Pointers to them may therefore still be used
    // up to the Frames call.
    GetScene().Destroy(parent);
    EXPECT_EQ(GetScene().Objects().size(), 2u) << "still there until the frame ends";
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(GetScene().Find("child"), nullptr) << "but no longer found";
    Frames(1);
    EXPECT_EQ(GetScene().Find("parent"), nullptr);
    EXPECT_EQ(GetScene().Find("child"), nullptr);
    // Only the child has a component, so its OnDestroy is the last entry.
    EXPECT_EQ(g_events.back(), "child:destroy");
    EXPECT_TRUE(GetScene().Objects().empty());
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
    GameObject* o = GetScene().CreateObject("effect");
    GetScene().Destroy(o, 0.5f);
    // 0.45 s falls short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and past
    // it.
    Advance(0.45);
    EXPECT_NE(GetScene().Find("effect"), nullptr);
    Advance(0.1);
    EXPECT_EQ(GetScene().Find("effect"), nullptr);
}

TEST_F(SceneTest, DeactivatingStopsTicksAndCallsDisableBelow) {
    GameObject* parent = GetScene().CreateObject("parent");
    auto* p = GetScene().CreateObject("child", parent)->AddComponent<Probe>();
    Frames(2);
    // Switching the parent off reaches the child's component, though neither the child nor the
    // component was itself changed.
    parent->SetActive(false);
    EXPECT_FALSE(p->IsActiveAndEnabled());
    Frames(2);
    EXPECT_EQ(p->updates, 2);
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(p->updates, 3);
    p->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(p->updates, 3);
    // Start appears once although the probe was enabled twice. The updates add up as 2 before the
    // parent goes off, 1 after it is back, and none once the component is disabled.
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe:awake", "probe:enable", "probe:start", "probe:disable",
                                                  "probe:enable", "probe:disable"}));
}

TEST_F(SceneTest, TimeScaleZeroStopsPhysicsTicks) {
    auto* p = GetScene().CreateObject("body")->AddComponent<Probe>();
    Advance(1.0);
    // About 50 physics ticks in one second means a step of 0.02 s; the margin of 1 allows for
    // where the frames fall.
    EXPECT_NEAR(p->fixedUpdates, 50, 1);
    Time::SetTimeScale(0.0f);
    const int before = p->fixedUpdates;
    Advance(1.0);
    EXPECT_EQ(p->fixedUpdates, before);
    // Two seconds at 60 frames each, the second of them with time standing still.
    EXPECT_EQ(p->updates, 120) << "frame ticks go on";
    // The scale is static state, so it is put back. The checks above are EXPECTs, which let the
    // test run on to this line even when they fail.
    Time::SetTimeScale(1.0f);
}

TEST_F(SceneTest, FindByTagAndComponentsInHierarchyOrder) {
    GameObject* root = GetScene().CreateObject("root");
    GameObject* a = GetScene().CreateObject("a", root);
    GameObject* a1 = GetScene().CreateObject("a1", a);
    GameObject* b = GetScene().CreateObject("b", root);
    // Added in the order b, a1, a, so that a search going by component age would give a different
    // result from the depth-first walk a, a1, b expected below.
    for (GameObject* o : {b, a1, a}) o->AddComponent<Probe>()->label = o->name;
    a1->SetTag("Enemy");
    EXPECT_EQ(GetScene().FindWithTag("Enemy"), a1);
    std::vector<Probe*> found;
    root->GetComponentsInChildren<Probe>(found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->label, "a");
    EXPECT_EQ(found[1]->label, "a1");
    EXPECT_EQ(found[2]->label, "b");
    EXPECT_EQ(root->FindChild("a/a1"), a1);
}

TEST_F(SceneTest, ALentObjectMovesWithItsHolderAndComesBackWhenTheHolderGoes) {
    GameObject* owner = GetScene().CreateObject("owner");
    GameObject* lent = GetScene().CreateObject("lent", owner);
    lent->AddComponent<Probe>()->label = "lent";
    GameObject* holder = GetScene().CreateObject("holder");
    // The holder gets an offset, a turn and a scale of 2 before the loan. The lent object has no
    // placement of its own, so it must take on the holder's position and scale exactly.
    holder->SetLocalTransform(Vec3(3, 0, 1), MathUtil::Euler(Vec3(0, 90, 0)), Vec3(2.0f));
    lent->LendTo(*holder);
    holder->SetPosition(Vec3(5, 1, 2));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(lent->Position(), Vec3(5, 1, 2), 1e-5f))) << "stands where it is";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(lent->LossyScale(), Vec3(2.0f), 1e-5f)));
    holder->SetActive(false);
    EXPECT_FALSE(lent->ActiveInHierarchy()) << "shows with its holder";
    holder->SetActive(true);

    // Destroying takes children along, so the lent object has to leave the holder during this
    // call; otherwise it would be marked too.
    GetScene().Destroy(holder);
    EXPECT_EQ(lent->Parent(), owner) << "back at once, before the frame ends";
    EXPECT_FALSE(lent->ActiveSelf()) << "and switched off";
    EXPECT_FALSE(lent->OnLoan());
    Frames(1);
    EXPECT_EQ(GetScene().Find("holder"), nullptr);
    EXPECT_FALSE(lent->IsDestroyed());
    // The log would hold "lent:destroy" if the object had been torn down with its holder.
    EXPECT_TRUE(std::find(g_events.begin(), g_events.end(), "lent:destroy") == g_events.end());

    // Lent again, then the holder and the owner go together: nothing is left to come back to.
    GameObject* second = GetScene().CreateObject("second");
    // Coming back switched it off, so it is switched on before it goes out again.
    lent->SetActive(true);
    lent->LendTo(*second);
    // The owner goes first, while the object still hangs under its second holder. When that holder
    // goes as well there is no home left, and the object must be destroyed with it.
    GetScene().Destroy(owner);
    GetScene().Destroy(second);
    EXPECT_TRUE(lent->IsDestroyed());
    Frames(1);
    EXPECT_TRUE(GetScene().Objects().empty());

    // A loan ended by hand puts it back where it was lent from, keeping its world placement.
    GameObject* third = GetScene().CreateObject("third");
    GameObject* child = GetScene().CreateObject("child", third);
    GameObject* other = GetScene().CreateObject("other");
    other->SetPosition(Vec3(0, 2, 0));
    child->LendTo(*other);
    // The third object stands at the origin and the borrower at (0, 2, 0). Keeping the world
    // placement leaves the child at height 2 under its old parent instead of snapping it to the
    // origin.
    child->EndLoan();
    EXPECT_EQ(child->Parent(), third);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->Position(), Vec3(0, 2, 0), 1e-5f)));
}

TEST_F(SceneTest, ClearKeepsObjectsThatSurviveSceneChanges) {
    GameObject* keep = GetScene().CreateObject("services");
    keep->MarkSurviveSceneChanges();
    GetScene().CreateObject("level");
    GetScene().Clear();
    Frames(1);
    // Compares the pointer, so an object rebuilt under the same name would not pass.
    EXPECT_EQ(GetScene().Find("services"), keep);
    EXPECT_EQ(GetScene().Find("level"), nullptr);
}

TEST_F(SceneTest, WorldTransformFollowsTheParent) {
    GameObject* parent = GetScene().CreateObject("parent");
    GameObject* child = GetScene().CreateObject("child", parent);
    parent->SetLocalPosition(Vec3(10, 0, 0));
    parent->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    parent->SetLocalScale(Vec3(2.0f));
    // Worked through: scaling (0, 0, 1) by 2 gives (0, 0, 2), the quarter turn about y makes that
    // (2, 0, 0), and the parent's offset gives (12, 0, 0). The order is scale, then rotation, then
    // translation.
    child->SetLocalPosition(Vec3(0, 0, 1));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->Position(), Vec3(12, 0, 0), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->Forward(), Vec3(1, 0, 0), 1e-4f)));
    // With true the world placement is kept, so the parent's scale of 2 has to move into the
    // child's own local scale.
    child->SetParent(nullptr, true);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->Position(), Vec3(12, 0, 0), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child->LocalScale(), Vec3(2.0f), 1e-4f)));
}

namespace {
// Ticks in the three passes only what it overrides; the log shows the order components are called in.
class LateOnly : public Component {
public:
    std::string label;
    void LateUpdate() override { g_events.push_back(label + ":late"); }
};
class FrameOnly : public Component {
public:
    std::string label;
    void Update() override { g_events.push_back(label + ":update"); }
};
} // namespace

TEST_F(SceneTest, ComponentsWithoutATickStillLetTheOthersTickInCreationOrder) {
    // Mixed kinds, created interleaved: dropping the silent hooks from a pass must keep the order of
    // those left, and of components that join later.
    GameObject* o = GetScene().CreateObject("mixed");
    auto* a = o->AddComponent<FrameOnly>();
    a->label = "a";
    auto* b = o->AddComponent<LateOnly>();
    b->label = "b";
    auto* c = o->AddComponent<FrameOnly>();
    c->label = "c";
    // Lets the three settle into their passes before d joins, so the log below shows how a
    // newcomer is fitted into a pass already in use.
    Frames(3);
    g_events.clear();
    auto* d = o->AddComponent<FrameOnly>();
    d->label = "d";
    Frames(2);
    // In each frame the whole update pass runs before the late pass, so b comes last although it
    // was created second.
    const std::vector<std::string> expected = {"a:update", "c:update", "d:update", "b:late",
                                               "a:update", "c:update", "d:update", "b:late"};
    EXPECT_EQ(g_events, expected);

    // A component switched off and on again ticks again; one whose object was inactive at its start
    // starts and ticks once the object is switched on, however many frames later.
    g_events.clear();
    c->SetEnabled(false);
    Frames(1);
    c->SetEnabled(true);
    GameObject* sleeper = GetScene().CreateObject("sleeper");
    // Switched off before the component is added, so the probe has no active frame until the
    // object is switched on.
    sleeper->SetActive(false);
    auto* late = sleeper->AddComponent<Probe>();
    late->label = "late";
    Frames(5);
    EXPECT_EQ(late->updates, 0);
    sleeper->SetActive(true);
    Frames(1);
    EXPECT_EQ(late->updates, 1);
    // c misses one frame, then ticks in the 5 frames with the sleeper off and the 1 with it on,
    // which makes 6.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "c:update"), 6);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "late:start"), 1);
}

namespace {
// On the chosen frame its tick switches the other objects: on, off, or a component on.
class Switcher : public Component {
public:
    int frame = 0;
    // Compared with the count of this component's own ticks, which starts at 1, so -1 means it
    // never switches.
    int at = -1;
    std::vector<GameObject*> on;
    std::vector<GameObject*> off;
    std::vector<Component*> enable;
    void Update() override {
        // Logged before anything is switched, so entries after it in the same frame come from
        // components that ticked once the change was made.
        g_events.push_back("switch:update");
        if (++frame != at) return;
        for (GameObject* o : on) o->SetActive(true);
        for (GameObject* o : off) o->SetActive(false);
        for (Component* c : enable) c->SetEnabled(true);
    }
};
} // namespace

TEST_F(SceneTest, ComponentsSwitchedOnDuringAPassTickInItWhenTheyComeLater) {
    // Hidden parts sit out of the tick passes until they are switched on; one switched on by a tick that
    // runs before it still ticks in the same pass, one created before the switcher from the next frame.
    auto make = [&](const std::string& name) {
        auto* f = GetScene().CreateObject(name)->AddComponent<FrameOnly>();
        f->label = name;
        return f;
    };
    // Creation order sets the tick order, so where each of these is made relative to the switcher
    // decides what the test shows.
    FrameOnly* early = make("early");
    auto* switcher = GetScene().CreateObject("switcher")->AddComponent<Switcher>();
    FrameOnly* later = make("later");
    FrameOnly* off = make("off");
    FrameOnly* disabled = make("disabled");
    FrameOnly* rest = make("rest");
    Frames(2);
    early->Object().SetActive(false);
    later->Object().SetActive(false);
    disabled->SetEnabled(false);
    Frames(3);
    // The switcher has ticked 5 times by now, so this picks its 6th tick, the first frame after
    // the log is cleared.
    switcher->at = switcher->frame + 1;
    switcher->on = {&early->Object(), &later->Object()};
    switcher->off = {&off->Object()};
    switcher->enable = {disabled};
    g_events.clear();
    Frames(2);
    // In the first frame early is switched on too late, as its place in the pass has gone by, and
    // off is switched off before its turn. From the next frame on early leads again.
    const std::vector<std::string> expected = {
        "switch:update", "later:update", "disabled:update", "rest:update",                 // the switch
        "early:update",  "switch:update", "later:update",   "disabled:update", "rest:update"}; // after
    EXPECT_EQ(g_events, expected);

    // Switched off and on again between two frames, a component ticks once a frame, in its place.
    g_events.clear();
    // Going off and on with no frame between must neither drop the component from the pass nor
    // enter it twice.
    later->Object().SetActive(false);
    later->Object().SetActive(true);
    early->SetEnabled(false);
    Frames(1);
    early->SetEnabled(true);
    later->SetEnabled(false);
    later->SetEnabled(true);
    rest->Object().SetActive(false);
    Frames(1);
    // In the first frame early is disabled and sits out. In the second it is back at the front,
    // not at the end, while rest has been switched off.
    const std::vector<std::string> again = {"switch:update", "later:update",  "disabled:update",
                                            "rest:update",   "early:update", "switch:update",
                                            "later:update",  "disabled:update"};
    EXPECT_EQ(g_events, again);
}

TEST_F(SceneTest, PlacingChildrenInWorldSpaceFollowsEveryMoveOfTheirParents) {
    // Children placed one after another in world space share their parent's inverse; any move of the
    // parent or of one above it, however small, must be seen by the next placement.
    GameObject* top = GetScene().CreateObject("top");
    GameObject* parent = GetScene().CreateObject("parent", top);
    GameObject* a = GetScene().CreateObject("a", parent);
    GameObject* b = GetScene().CreateObject("b", parent);
    // Placed with both at once, as the physics world writes a body back, against one placed in turn.
    GameObject* both = GetScene().CreateObject("both", parent);
    GameObject* inTurn = GetScene().CreateObject("inTurn", parent);
    // Run in order, each on top of the ones before. The shift by 0.001 is ten times the tolerance
    // below, so a parent inverse kept from before it would still be noticed.
    const std::vector<std::function<void()>> moves = {
        [&] { parent->SetLocalPosition(Vec3(3, 0, -2)); },
        [&] { parent->SetLocalEulerAngles(Vec3(0, 90, 0)); },
        [&] { parent->SetLocalScale(Vec3(2, 1, 0.5f)); },
        [&] { top->SetLocalPosition(Vec3(0, 5, 0)); },
        [&] { top->SetLocalEulerAngles(Vec3(30, 0, 10)); },
        [&] { parent->SetLocalPosition(parent->LocalPosition() + Vec3(1e-3f, 0, 0)); },
        [&] { parent->SetParent(nullptr); },
        [&] { parent->SetParent(top, false); },
    };
    const Vec3 target(4, 1, -7);
    for (size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i));
        // Placing a child before the move makes the parent's inverse get worked out, so there is
        // an old one to be misused afterwards.
        a->SetPosition(target);
        moves[i]();
        b->SetPosition(target + Vec3(1, 0, 0));
        a->SetPosition(target);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(a->Position(), target, 1e-4f)));
        EXPECT_TRUE(glm::all(glm::epsilonEqual(b->Position(), target + Vec3(1, 0, 0), 1e-4f)));
        // Checks the way from world to local against the position the child actually stores.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(parent->InverseTransformPoint(a->Position()), a->LocalPosition(),
                                               1e-4f)));
        // A different turn in each round, 0, 40, 80 and so on, so the rotation left from the round
        // before is never the right answer.
        const Quat turn = MathUtil::Euler(0, 40.0f * static_cast<float>(i), 0);
        both->SetPositionAndRotation(target - Vec3(1, 0, 0), turn);
        inTurn->SetPosition(target - Vec3(1, 0, 0));
        inTurn->SetRotation(turn);
        // The two ways of placing must agree exactly, not just within a tolerance; the target
        // itself is only met approximately.
        EXPECT_EQ(both->LocalPosition(), inTurn->LocalPosition());
        EXPECT_EQ(both->LocalRotation(), inTurn->LocalRotation());
        EXPECT_TRUE(glm::all(glm::epsilonEqual(both->Position(), target - Vec3(1, 0, 0), 1e-4f)));
        EXPECT_LT(MathUtil::Angle(both->Rotation(), turn), 0.05f);
    }
}

TEST_F(SceneTest, APositionReadBeforeTheMatrixIsTheMatrixOwnColumn) {
    // An object asked only where it is works that out without its matrix; it must be the matrix's
    // column to the last bit, and follow every move above it, at any depth.
    GameObject* top = GetScene().CreateObject("top");
    GameObject* parent = GetScene().CreateObject("parent", top);
    GameObject* child = GetScene().CreateObject("child", parent);
    // Uneven numbers, so that doing the sums in another order would be likely to show in the last
    // bits.
    child->SetLocalTransform(Vec3(0.3f, -1.7f, 2.9f), MathUtil::Euler(10, 20, 30), Vec3(1.5f));
    const std::vector<std::function<void()>> moves = {
        [&] { top->SetLocalPosition(Vec3(1.1f, 2.2f, -3.3f)); },
        [&] { parent->SetLocalTransform(Vec3(-4, 0.5f, 7), MathUtil::Euler(33, -71, 12), Vec3(0.7f, 2, 1.3f)); },
        [&] { top->SetLocalRotation(MathUtil::Euler(0, 123, 45)); },
        [&] { child->SetLocalPosition(Vec3(9.7f, 0.01f, -6)); },
        [&] { parent->SetParent(nullptr); },
        [&] { top->SetLocalScale(Vec3(3)); },
        [&] { parent->SetParent(top, false); },
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i));
        moves[i]();
        // Must come before the LocalToWorld calls, and the child is asked first, so that in each
        // round the positions are worked out before the test asks for any matrix.
        const Vec3 alone[] = {child->Position(), parent->Position(), top->Position()};
        // glm stores matrices by column, and column 3 holds the translation.
        const Vec3 columns[] = {Vec3(child->LocalToWorld()[3]), Vec3(parent->LocalToWorld()[3]),
                                Vec3(top->LocalToWorld()[3])};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(alone[k], columns[k]) << "object " << k;
        // Read after the matrix, the same again.
        EXPECT_EQ(child->Position(), columns[0]);
        // And where the parent's own matrix puts the child.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(columns[0], parent->TransformPoint(child->LocalPosition()), 1e-4f)));
    }
}

TEST_F(SceneTest, WorldRotationFollowsEveryMoveAboveWhateverWasReadBefore) {
    // An object keeps its world rotation apart from its matrix: a move above it must reach both, whether
    // only the rotation, only the position or both were read since the last move.
    GameObject* top = GetScene().CreateObject("top");
    GameObject* parent = GetScene().CreateObject("parent", top);
    GameObject* child = GetScene().CreateObject("child", parent);
    GameObject* other = GetScene().CreateObject("other");
    child->SetLocalEulerAngles(Vec3(0, 0, 20));
    // The moves are not undone between rounds, but parent is back under top by the end of the
    // list, so each kind of read starts from the same hierarchy.
    const std::vector<std::function<void()>> moves = {
        [&] { parent->SetLocalEulerAngles(Vec3(0, 90, 0)); },
        [&] { top->SetLocalEulerAngles(Vec3(30, 0, 10)); },
        [&] { top->SetRotation(MathUtil::Euler(0, -45, 0)); },
        [&] { parent->SetLocalTransform(Vec3(1, 2, 3), MathUtil::Euler(5, 6, 7), Vec3(2)); },
        [&] { parent->SetLocalRotation(parent->LocalRotation() * MathUtil::Euler(0, 1e-2f, 0)); },
        [&] { parent->SetParent(other, false); },
        [&] { other->SetLocalEulerAngles(Vec3(0, 0, 90)); },
        [&] { parent->SetParent(top, true); },
        [&] { child->LookAt(Vec3(5, 0, 5)); },
    };
    // Each entry brings a different set of stored values up to date before the move, so an update
    // that clears only one of them is caught.
    const std::vector<std::function<void()>> reads = {
        [&] { (void)child->Rotation(); },
        [&] { (void)child->Position(); },
        [&] { (void)child->Forward(), (void)child->Position(); },
    };
    // Works the rotation out afresh from the local ones, with nothing kept between calls. Each
    // ancestor is multiplied in from the left, since the outermost turn applies last.
    auto walked = [](const GameObject* o) {
        Quat q = o->LocalRotation();
        for (const GameObject* p = o->Parent(); p; p = p->Parent())
            q = p->LocalRotation() * q;
        return q;
    };
    for (size_t r = 0; r < reads.size(); ++r)
        for (size_t m = 0; m < moves.size(); ++m) {
            SCOPED_TRACE("read " + std::to_string(r) + ", move " + std::to_string(m));
            reads[r]();
            moves[m]();
            const Quat want = walked(child);
            // A quaternion and its negative are the same rotation, so the absolute value of the
            // dot product is compared with 1.
            EXPECT_NEAR(std::abs(glm::dot(child->Rotation(), want)), 1.0f, 1e-5f);
            EXPECT_NEAR(std::abs(glm::dot(parent->Rotation(), walked(parent))), 1.0f, 1e-5f);
            // The matrix agrees with the rotation.
            EXPECT_TRUE(glm::all(glm::epsilonEqual(child->TransformDirection(Vec3(0, 0, 1)),
                                                   glm::normalize(Vec3(child->LocalToWorld()[2])), 1e-4f)));
        }
}
