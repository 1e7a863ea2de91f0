/*
 * Casts rays into small scenes and checks which object and collider they report, and at what
 * distance, point and normal. The fixture lays three boxes along +z before each test; tests that
 * add objects of their own aim their rays clear of that row. Several tests move, scale or disable
 * an object and cast again without running a frame in between, so a ray has to see the scene as it
 * stands now and not as the last physics step left it.
 */
#include "physics/PhysicsScenes.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "support/EngineTest.h"

namespace {
// Moves another object away when its body first touches something.
class MoveOnContact : public Component {
public:
    // Borrowed, not owned. While it is null a contact does nothing.
    GameObject* moved = nullptr;
    Vec3 to{0.0f};
    void OnCollisionEnter(const Collision&) override {
        if (moved) moved->SetPosition(to);
    }
};

class RaycastTest : public EngineTest {
protected:
    // Along +z: a trigger at 3 (layer 1), a box at 5 (layer 1), a box at 10 (layer 2).
    RaycastTest() {
        // The boxes are one unit deep, so a ray from the origin meets their front faces half a
        // unit before their centres: at 2.5, 4.5 and 9.5.
        _trigger = MakeBox(GetScene(), "Trigger", Vec3(0, 0, 3), Vec3(1), 1);
        _trigger->GetComponent<BoxCollider>()->SetTrigger(true);
        _near = MakeBox(GetScene(), "Near", Vec3(0, 0, 5), Vec3(1), 1);
        _far = MakeBox(GetScene(), "Far", Vec3(0, 0, 10), Vec3(1), 2);
    }
    GameObject* _trigger;
    GameObject* _near;
    GameObject* _far;
};
} // namespace

TEST_F(RaycastTest, NearestNonTriggerHitOnTheMaskedLayers) {
    struct Case {
        // One bit per layer: 1 << 2 lets through layer 2 alone.
        int mask;
        float maxDistance;
        const char* expected; // null: no hit
        float distance;
    };
    // The last row's ray ends at z 4. It crosses the trigger at 2.5 but stops half a unit short of
    // Near's face at 4.5, so it reports nothing.
    const Case cases[] = {
        {Physics::ALL_LAYERS, 100.0f, "Near", 4.5f}, // the trigger in front is skipped
        {1 << 1, 100.0f, "Near", 4.5f},
        {1 << 2, 100.0f, "Far", 9.5f}, // the nearer box is on another layer
        {(1 << 1) | (1 << 2), 100.0f, "Near", 4.5f},
        {1 << 5, 100.0f, nullptr, 0.0f},
        {Physics::ALL_LAYERS, 4.0f, nullptr, 0.0f}, // too short to reach
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " length " << c.maxDistance);
        RaycastHit hit;
        const bool found = Physics::Raycast(Vec3(0), Vec3(0, 0, 1), c.maxDistance, c.mask, hit);
        // Ties found to a non-null expected name, so past the continue both hit.object and
        // c.expected can be used.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.object->name, c.expected);
        EXPECT_EQ(hit.collider, hit.object->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray leaves the origin along a unit +z, so the point's z equals the distance. The
        // normal faces back towards the ray's start, hence -1.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    }
}

TEST_F(RaycastTest, StaticCollidersFollowTheirObjectAndLeaveWhenDestroyed) {
    // No frame runs between the move and the ray. The front face is now at 7 - 0.5 = 6.5.
    _near->SetPosition(Vec3(0, 0, 7));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.object, _near);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

    _near->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.object, _far);

    GetScene().Destroy(_far);
    // Unlike the move and the switching off, the destroy is given a frame before the ray is cast.
    // With Near inactive and Far gone the trigger is what remains, and rays skip it.
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesOutOfIt) {
    RaycastHit hit;
    // The start is Near's own centre, yet Far is reported: a collider that contains the start does
    // not count as a hit.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 5), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.object, _far);
}

TEST_F(RaycastTest, HitsTheRightColliderOfABodyWithSeveral) {
    GameObject* o = GetScene().CreateObject("Body");
    o->SetPosition(Vec3(0, 5, 0));
    o->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* low = o->AddComponent<SphereCollider>(0.5f);
    auto* high = o->AddComponent<BoxCollider>(Vec3(1));
    // The centre is an offset from the object, so the box spans y 6.5 to 7.5 and the sphere 4.5 to
    // 5.5. A ray at height 7 or 5 meets just one of them. Both belong to the same object, so
    // hit.collider is what tells them apart.
    high->SetCenter(Vec3(0, 2, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 7, 0), Vec3(1, 0, 0), 100.0f, hit));
    EXPECT_EQ(hit.collider, high);
    EXPECT_EQ(high->AttachedRigidbody(), o->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 5, 0), Vec3(1, 0, 0), 100.0f, hit));
    EXPECT_EQ(hit.collider, low);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, MeshCollidersHoldBodiesAndBadMeshesAreLoggedAndSkipped) {
    GameObject* ground = GetScene().CreateObject("Ground");
    ground->SetPosition(Vec3(0, -2, 0));
    ground->AddComponent<MeshCollider>(CollisionMesh::From(*Mesh::Plane(Vec2(20.0f), 4)));
    Rigidbody* ball = MakeBall(GetScene(), "Ball", Vec3(0, 0, 0));
    // Time for the ball to drop and settle: with radius 0.5 on ground at -2 its centre comes to
    // rest at -1.5.
    Advance(1.5);
    EXPECT_NEAR(ball->Object().Position().y, -1.5f, 0.05f);
    RaycastHit hit;
    // Aimed at x 6, z 6, well away from the resting ball, so the mesh itself has to answer.
    ASSERT_TRUE(Physics::Raycast(Vec3(6, 5, 6), Vec3(0, -1, 0), 20.0f, hit));
    EXPECT_EQ(hit.object, ground);
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

    auto broken = std::make_shared<CollisionMesh>();
    broken->vertices = {Vec3(0), Vec3(1, 0, 0)};
    // Index 7 points past the two vertices. Such a mesh must cost one log line and leave nothing
    // for a ray to hit.
    broken->indices = {0, 1, 7};
    GameObject* odd = GetScene().CreateObject("Odd");
    odd->SetPosition(Vec3(0, 0, 20));
    odd->AddComponent<MeshCollider>(broken);
    EXPECT_EQ(LogLinesWith("MeshCollider on Odd"), 1);
    EXPECT_FALSE(Physics::Raycast(Vec3(0.5f, 5, 20), Vec3(0, -1, 0), 20.0f, hit));
}

TEST_F(RaycastTest, ARaySeesEveryMoveMadeSinceTheLastOne) {
    // A static collider on a child follows its parent's move; a body moved by the game jumps there;
    // a second ray in the same frame sees a move made between the two.
    GameObject* holder = GetScene().CreateObject("Holder");
    // Holder and child both start at the origin, so the child's world position equals the holder's
    // after each move below.
    GameObject* child = MakeBox(GetScene(), "Child", Vec3(0), Vec3(1), 0);
    child->SetParent(holder, false);
    holder->SetPosition(Vec3(5, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(5, 0, -3), Vec3(0, 0, 1), 10.0f, hit));
    EXPECT_EQ(hit.object, child);
    holder->SetPosition(Vec3(-5, 0, 0));
    // The old place has to be empty too; finding the child at the new one would not show that.
    EXPECT_FALSE(Physics::Raycast(Vec3(5, 0, -3), Vec3(0, 0, 1), 10.0f, hit));
    ASSERT_TRUE(Physics::Raycast(Vec3(-5, 0, -3), Vec3(0, 0, 1), 10.0f, hit));
    EXPECT_EQ(hit.object, child);

    Rigidbody* ball = MakeBall(GetScene(), "Ball", Vec3(0, 10, 20));
    ball->SetUseGravity(false);
    // The ball lives through two frames before it jumps, so the ray is tested on a body already in
    // play and not on one just made.
    Frames(2);
    ball->Object().SetPosition(Vec3(8, 0, 0));
    ASSERT_TRUE(Physics::Raycast(Vec3(8, 0, -3), Vec3(0, 0, 1), 10.0f, hit));
    EXPECT_EQ(hit.object, &ball->Object());
    // Scaling the parent grows the child's box before the next ray.
    holder->SetLocalScale(Vec3(4));
    // At scale 4 the box reaches 2 units from x -5, so from -7 to -3. The ray at -6.5 would miss
    // the unscaled box, which ends at -5.5. Its start at z -3 still lies outside the grown box,
    // whose face is at -2.
    ASSERT_TRUE(Physics::Raycast(Vec3(-6.5f, 0, -3), Vec3(0, 0, 1), 10.0f, hit));
    EXPECT_EQ(hit.object, child);

    // A contact callback moves a box after the step: the first ray after it finds the box at its new
    // place, and a falling body where the step left it.
    GameObject* floor = MakeBox(GetScene(), "Pad", Vec3(30, -0.5f, 0), Vec3(4, 1, 4));
    // The ball's lowest point is 0.1 above the pad's top, so contact comes after a very short
    // fall.
    Rigidbody* faller = MakeBall(GetScene(), "Faller", Vec3(30, 0.6f, 0));
    GameObject* marker = MakeBox(GetScene(), "Marker", Vec3(30, 0, 30), Vec3(1));
    auto* mover = faller->Object().AddComponent<MoveOnContact>();
    mover->moved = marker;
    mover->to = Vec3(30, 0, -30);
    // Stops at the frame in which the marker changes sides, so the rays below are the first after
    // the callback. The cap of 50 frames turns a contact that never comes into a failed assertion
    // instead of an endless loop.
    for (int frame = 0; frame < 50 && marker->Position().z > 0.0f; ++frame)
        Frames(1);
    ASSERT_LT(marker->Position().z, 0.0f);
    ASSERT_TRUE(Physics::Raycast(Vec3(30, 0, -35), Vec3(0, 0, 1), 10.0f, hit));
    EXPECT_EQ(hit.object, marker);
    ASSERT_TRUE(Physics::Raycast(Vec3(30, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
    EXPECT_EQ(hit.object, &faller->Object());
    // The ray comes straight down on the ball, so it meets the top, one radius above the centre,
    // wherever the step left it.
    EXPECT_NEAR(hit.point.y, faller->Object().Position().y + 0.5f, 1e-3f);
    (void)floor;
}
