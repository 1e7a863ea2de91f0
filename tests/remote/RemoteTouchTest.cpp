#include "RemoteTest.h"

#include "platform/InputInjector.h"

// Phones and the web page send fingers, not a mouse: a finger's tap on a button presses it once, aimed or not.
TEST_F(RemoteTest, AFingerTapOnAButtonPressesItOnceWhenTheRayHasATarget) {
    const Vec3 ahead(0.0f, 0.0f, 6.0f);
    Spawn(ahead);
    struct Case {
        bool aimed;
        int presses;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.aimed ? "aimed" : "aimed away");
        if (c.aimed)
            Aim(ahead);
        else
            AimAway();
        int* presses = CountPresses("Increase");
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(camera->FindDeep("Increase")->Position());
        InputInjector::TouchBegin(1, pixel.x, pixel.y);
        Frames(1);
        InputInjector::TouchEnd(1, pixel.x, pixel.y);
        Advance(0.6);
        EXPECT_EQ(*presses, c.presses);
    }
}
