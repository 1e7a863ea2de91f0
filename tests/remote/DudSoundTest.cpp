// A press that does nothing is heard as a dud; a press that turns a unit is answered by its own sound.
#include "RemoteTest.h"

#include <string>

namespace {
const Vec3 AHEAD{0.0f, 0.0f, 6.0f};

// Clips the sound service's pool is playing now.
bool Playing(const std::string& clip) {
    for (AudioSource* s : AudioController::audioController->audioSources)
        if (s->IsPlaying() && s->Clip() && s->Clip()->Name() == clip) return true;
    return false;
}
} // namespace

TEST_F(RemoteTest, ADudPressPlaysTheDudAndAHitDoesNot) {
    struct Case {
        const char* what;
        UnitVariant unit;
        bool aimed;
        bool dud;
    };
    const Case cases[] = {
        {"POWER with the ray on nothing", UnitVariant::Ground, false, true},
        {"POWER at a speaker", UnitVariant::Speaker, true, true},
        {"POWER at a walker", UnitVariant::Ground, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy* unit = Spawn(AHEAD, c.unit);
        remote->SetPowerButton(3);
        if (c.aimed)
            Aim(AHEAD);
        else
            AimAway();
        AudioController::ReleaseSounds();
        Press("Power");
        Frames(2);
        EXPECT_EQ(Playing("Dud"), c.dud);
        if (!c.dud) {
            EXPECT_TRUE(Playing("TurnOffOn"));
        }
        Advance(1.0);
        unit->Object().SetActive(false);
    }
}
