#include "platform/Scene.h"
#include "support/EngineTest.h"

namespace {

int awakes = 0;

class Child : public Component {
protected:
    void Awake() override { ++awakes; }
};

// Builds more objects from its Awake, as a service that puts up its own screen does.
class Builder : public Component {
protected:
    void Awake() override {
        ++awakes;
        Scene::BuildScope build(Object().GetScene());
        Object().GetScene().CreateObject("Built")->AddComponent<Child>();
    }
};

} // namespace

TEST_F(EngineTest, ABuildScopeClosedInsideAwakeWakesEveryComponentOnce) {
    awakes = 0;
    {
        Scene::BuildScope build(GetScene());
        GetScene().CreateObject("A")->AddComponent<Builder>();
        GetScene().CreateObject("B")->AddComponent<Child>();
    }
    EXPECT_EQ(awakes, 3);
}
