// Where the ray goes, and the marker that shows it: from the resting view the ray runs through the
// walkers of a room, and its end is marked with a ring on the floor or a sight on the target.
#include "RemoteTest.h"

#include "platform/Beam.h"
#include "platform/Screen.h"
#include "remote/AimMarker.h"

class AimTest : public RemoteTest {
protected:
    AimTest() {
        // A fixed screen size gives the pixel limits in these tests a fixed meaning: 8% of the
        // width is 43.2 pixels.
        Screen::SetSize(540, 960);
        marker = camera->FindDeep("Remote")->GetComponent<AimMarker>();
    }
    // Turns the camera to its resting pitch and the given yaw. The frame afterwards lets the
    // target and the marker follow the new view, so call this after spawning or hiding a unit and
    // before reading either.
    void RestFacing(float yawDegrees = 0.0f) {
        camera->SetRotation(MathUtil::Euler(FirstPersonView::REST_PITCH, yawDegrees, 0.0f));
        Frames(1);
    }
    // Size of a mark in pixels: its centre and a point one local x scale to the side are
    // projected, and the distance between them is taken. The side step goes along the camera's
    // right, so a ring lying flat on the floor and an upright sight are measured alike. Only the
    // local scale is read, so a scaled parent would not be counted.
    float ScreenRadius(const GameObject& mark) {
        const Vec3 middle = Camera::Main()->WorldToScreenPoint(mark.Position());
        const Vec3 side = Camera::Main()->WorldToScreenPoint(mark.Position() + camera->Rotation() * Vec3(mark.LocalScale().x, 0.0f, 0.0f));
        return glm::length(Vec2(side - middle));
    }
    AimMarker* marker = nullptr;
};

TEST_F(AimTest, FromTheRestingViewAWalkerStraightAheadIsTheTargetFromFourToThirteenMetres) {
    for (float distance : {4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 13.0f}) {
        SCOPED_TRACE(distance);
        Enemy* unit = Spawn(Vec3(0.0f, 0.0f, distance));
        RestFacing();
        EXPECT_EQ(remote->TargetEnemy(), unit);
        EXPECT_EQ(marker->Showing(), AimMarker::Shows::Target);
        // The distances grow, so a walker left active would stand in the ray's way to the next
        // one.
        unit->Object().SetActive(false);
        Frames(1);
    }
}

TEST_F(AimTest, TheMarkerIsARingOnTheFloorASightOnATargetAndNothingInTheSky) {
    RestFacing();
    EXPECT_EQ(marker->Showing(), AimMarker::Shows::Surface) << "nothing ahead: the ray ends on the floor";
    EXPECT_TRUE(marker->Ring()->ActiveInHierarchy());
    EXPECT_FALSE(marker->Sight()->ActiveInHierarchy());
    EXPECT_NEAR(marker->Ring()->Position().y, 0.0f, 0.05f) << "it lies on the floor";
    // Measured now, while the ring is the mark in use; the checks further down run after the sight
    // has replaced it.
    const float ringSize = ScreenRadius(*marker->Ring());

    Enemy* unit = Spawn(Vec3(0.0f, 0.0f, 8.0f));
    RestFacing();
    ASSERT_EQ(remote->TargetEnemy(), unit);
    EXPECT_EQ(marker->Showing(), AimMarker::Shows::Target);
    EXPECT_FALSE(marker->Ring()->ActiveInHierarchy());
    EXPECT_TRUE(marker->Sight()->ActiveInHierarchy());
    // A shape of its own (ticks around the ring), not the ring in another colour.
    EXPECT_NE(marker->Sight()->FindDeep("Tick"), nullptr);
    EXPECT_EQ(marker->Ring()->FindDeep("Tick"), nullptr);
    const Vec3 sight = Camera::Main()->WorldToScreenPoint(marker->Sight()->Position());
    // Half a unit above the walker's position is taken as its body, because the position itself
    // need not be where the ray meets it.
    const Vec3 body = Camera::Main()->WorldToScreenPoint(unit->Object().Position() + Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_LT(glm::length(Vec2(sight - body)), Screen::Width() * 0.08f) << "the sight sits on the unit";
    EXPECT_GT(ScreenRadius(*marker->Sight()), 6.0f);
    EXPECT_GT(ringSize, 6.0f) << "big enough to see";

    // One up for one forward is 45 degrees above the horizon, so the ray can meet neither the
    // floor nor the walker.
    camera->LookAt(camera->Position() + Vec3(0.0f, 1.0f, 1.0f));
    Frames(1);
    EXPECT_EQ(marker->Showing(), AimMarker::Shows::Nothing);
    EXPECT_FALSE(marker->Ring()->ActiveInHierarchy());
    EXPECT_FALSE(marker->Sight()->ActiveInHierarchy());
}

TEST_F(AimTest, TheMarkerKeepsItsSizeOnScreenNearAndFar) {
    Enemy* near = Spawn(Vec3(0.0f, 0.0f, 4.0f));
    RestFacing();
    const float nearSize = ScreenRadius(*marker->Sight());
    // Hidden so that the ray passes on to the walker at 12, which is then measured with the same
    // helper.
    near->Object().SetActive(false);
    Spawn(Vec3(0.0f, 0.0f, 12.0f));
    RestFacing();
    // A mark of fixed world size would look much smaller on the farther walker; a quarter either
    // way leaves room for the ray ending at a slightly different depth.
    EXPECT_NEAR(ScreenRadius(*marker->Sight()), nearSize, nearSize * 0.25f);
}

TEST_F(AimTest, TheBeamHasADarkEdgeBehindItSoItShowsOnARedUnit) {
    std::vector<Beam*> beams;
    camera->FindDeep("Ray")->GetComponentsInChildren<Beam>(beams);
    ASSERT_EQ(beams.size(), 2u);
    // The two beams are told apart by width, the thinner being the core, so the test does not
    // depend on their order under the ray object.
    Beam* core = beams[0]->width < beams[1]->width ? beams[0] : beams[1];
    Beam* edge = core == beams[0] ? beams[1] : beams[0];
    const auto brightness = [](const Color& c) { return (c.r + c.g + c.b) / 3.0f; };
    EXPECT_LT(brightness(edge->color), 0.2f);
    // The edge lies farther from the eye than the core, so the core draws over it along its whole length.
    const Vec3 eye = camera->Position();
    // Start, middle and end are compared, because two beams that are tilted against each other
    // could be in the right order at one end and swapped at the other.
    for (float along : {0.0f, 0.5f, 1.0f}) {
        const Vec3 c = core->Object().TransformPoint(Vec3(0.0f, 0.0f, along));
        const Vec3 e = edge->Object().TransformPoint(Vec3(0.0f, 0.0f, along));
        EXPECT_GT(glm::length(e - eye), glm::length(c - eye)) << along;
        EXPECT_LT(glm::length(e - c), edge->width) << "the edge runs with the core";
    }
}
