/*
 * Builds the sandbox scene afresh for each test and taps screen points, counting log lines to
 * learn whether the button reacted.
 */
#include "app/Sandbox.h"
#include "platform/Camera.h"
#include "platform/InputInjector.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {
class SandboxTest : public EngineTest {
protected:
    void SetUp() override {
        BuildSandbox(GetScene());
        Frames(2);
    }
    // Input is global, so injected touches must not carry over into the next test.
    void TearDown() override { Input::Reset(); }
};
} // namespace

TEST_F(SandboxTest, TappingTheButtonLikeAFingerPrintsOnce) {
    Vec3 button = Camera::Main()->WorldToScreenPoint(GetScene().Find("Button")->Position());
    InputInjector::Tap(button.x, button.y);
    Frames(3);
    EXPECT_EQ(LogLinesWith("Sandbox: button tapped"), 1);

    InputInjector::Tap(270, 900); // the sky
    Frames(3);
    // Still one: the tap beside the button added no line.
    EXPECT_EQ(LogLinesWith("Sandbox: button tapped"), 1);
}
