#pragma once
// Puts the ad and analytics services of the main scene in place: the ad gateway with its network
// adapter on one object, and the analytics component.
class Scene;

class AdServices {
public:
    // showAdTest: the test overlay answers every ad request (the --ad-test-overlay flag).
    static void Create(Scene& scene, bool showAdTest);
};
