/*
 * Runs units in a bare survival arena and checks how they score, leave, change state and show
 * sound. The fixture builds a controller in survival mode, a player and a TestArena; Start lets
 * the scene run and then subscribes the score counter, and Spawn adds units after that. Tests
 * press a unit directly and read the arena's list, the counter and the unit's own state.
 */
#include "units/UnitArena.h"
#include "game/GameController.h"
#include "game/UnitLayer.h"
#include "level/PlayerController.h"
#include "platform/ParticleSystem.h"
#include "support/EngineTest.h"
#include "units/Enemy.h"
#include "units/SpeakerEnemy.h"
#include "units/UnitBuilder.h"
#include "world/PlayerFactory.h"

#include <functional>
#include <vector>

namespace {
// The least an arena must offer a unit: it records who registers and hands out the player. The
// pointers are borrowed, as the scene owns the objects.
class TestArena : public Component, public UnitArena {
public:
    void AddEnemy(Enemy* enemy) override { enemies.push_back(enemy); }
    GameObject* ArenaPlayer() const override { return player; }
    GameObject& ArenaObject() override { return Object(); }

    std::vector<Enemy*> enemies;
    GameObject* player = nullptr;
};

struct ScoreCounter {
    int total = 0;
    void Add(int amount) { total += amount; }
};

class UnitArenaTest : public EngineTest {
protected:
    UnitArenaTest() {
        Scene::BuildScope build(GetScene());
        auto* game = GetScene().CreateObject("GameController")->AddComponent<GameController>();
        game->SetDataAssets(&_user, &_skills, &_shop);
        game->SetAuthoredGameMode(GameMode::Survival);
        _arena = GetScene().CreateObject("Arena")->AddComponent<TestArena>();
        _arena->player = &PlayerFactory::Create(GetScene())->Object();
    }
    // Names the same object and method pair as Start, because the event is reached through the
    // class and must not keep a pointer to a counter that is gone.
    ~UnitArenaTest() override {
        GameController::UnsubscribeOnUpdateScoreEvent({&_score, &ScoreCounter::Add});
    }

    // A unit made for the arena as a spawner makes it: copied, initialised, started.
    Enemy& Spawn(const char* look, UnitVariant variant, Vec3 at) {
        // The order matters: the copy is bound to its arena before StateEnter starts its first
        // state.
        GameObject* o = GetScene().Instantiate(UnitBuilder::UnitTemplate(look, variant), at, Quat(1, 0, 0, 0),
                                               &_arena->Object());
        Enemy* e = o->GetComponent<Enemy>();
        e->InitOfSurvival(*_arena);
        e->StateEnter();
        return *e;
    }
    void Start() {
        Frames(3);
        GameController::SubscribeOnUpdateScoreEvent({&_score, &ScoreCounter::Add});
    }

    // Passed to the controller by address, so they live as long as the fixture.
    UserSO _user;
    SkillSO _skills;
    ShopSO _shop;
    TestArena* _arena = nullptr;
    ScoreCounter _score;
};
} // namespace

TEST_F(UnitArenaTest, ANeutralisedUnitScoresAtOnceAndLeavesTwoSecondsLater) {
    Start();
    struct Case {
        const char* how;
        std::function<void(Enemy&)> press;
    };
    const Case cases[] = {{"asleep", [](Enemy& e) { e.SleepOrAwake(); }},
                          {"silenced speaker", [](Enemy& e) { e.OnOffSound(); }}};
    float x = -4.0f;
    for (const Case& c : cases) {
        bool speaker = std::string(c.how) == "silenced speaker";
        // x grows before use, placing the units at 0 and 4, apart from each other.
        Enemy& e = Spawn(speaker ? "speaker" : "blob", speaker ? UnitVariant::Speaker : UnitVariant::Ground,
                         Vec3(x += 4.0f, 0, 30));
        // Spawning alone has to register the unit, through InitOfSurvival or StateEnter.
        EXPECT_EQ(_arena->enemies.back(), &e);
        int before = _score.total;
        c.press(e);
        // No frame runs between the press and this check, so the point must come from the press
        // itself.
        EXPECT_EQ(_score.total, before + 1) << c.how;
        EXPECT_EQ(e.Object().Layer(), UnitLayer::DEFAULT_LAYER) << c.how;
        if (speaker) {
            // A second press would normally switch the sound back on; here it must neither do that
            // nor score again.
            e.OnOffSound();
            EXPECT_TRUE(dynamic_cast<SpeakerEnemy&>(e).IsMuted()) << "a silenced arena speaker stays silent";
            EXPECT_EQ(_score.total, before + 1);
        }
        // The two waits bracket the two seconds: still active at 1.9, gone by 2.1. The object is
        // only deactivated, so the reference can still be read.
        Advance(1.9);
        EXPECT_TRUE(e.Object().ActiveSelf()) << c.how;
        Advance(0.2);
        EXPECT_FALSE(e.Object().ActiveSelf()) << c.how;
    }
}

TEST_F(UnitArenaTest, TheChannelNeverGivesAnAllyInTheArena) {
    Start();
    Enemy& e = Spawn("blob", UnitVariant::Ground, Vec3(0, 0, 40));
    // The change is random, so it is tried up to twelve times; the loop ends early once the unit
    // has left the arena.
    for (int i = 0; i < 12 && e.Object().ActiveSelf(); ++i) {
        e.ChangeRandomState();
        Advance(0.7);
        EXPECT_NE(e.CurrentState(), EnemyStateEnum::Ally);
    }
}

TEST_F(UnitArenaTest, ASpeakerMadeForTheArenaShowsItsWavesUntilItIsSilenced) {
    Start();
    // Casting to a reference throws if the template did not yield a speaker, which fails the test
    // here.
    auto& speaker = dynamic_cast<SpeakerEnemy&>(Spawn("speaker", UnitVariant::Speaker, Vec3(0, 0, 30)));
    ASSERT_NE(speaker.SoundVFX(), nullptr);
    Frames(2);
    EXPECT_TRUE(speaker.SoundVFX()->IsPlaying()) << "like a speaker placed in a level";
    speaker.OnOffSound();
    // Checked without running a frame: silencing stops the waves within the call.
    EXPECT_FALSE(speaker.SoundVFX()->IsPlaying());
}
