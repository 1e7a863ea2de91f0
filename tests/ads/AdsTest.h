#pragma once
// Fixture for the ads tests: a headless engine with the local analytics, attribution and remote
// configuration of this test alone, a hand-driven ad network, a game controller at a chosen level, and
// the wall clock held still.
#include "FakeAdNetwork.h"
#include "game/ShopSO.h"
#include "game/SkillSO.h"
#include "game/UserSO.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalAttribution.h"
#include "platform/local/LocalRemoteConfig.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class GameController;
class IronSourceAdsManager;
class IronSourceManager;
class FirebaseManager;

class AdsTest : public EngineTest {
protected:
    static constexpr int64_t START_MS = 1798000000000; // a fixed UTC instant in 2026

    AdsTest();
    ~AdsTest() override;

    // The game controller, at this level.
    void CreateGameController(int level);
    void SetLevel(int level) { _user.SetCurrentLevelId(level); }
    // The ad gateway with its adapter on one object (created and awake, not yet started).
    IronSourceAdsManager* CreateGateway();
    IronSourceManager* Adapter() const;
    FirebaseManager* CreateFirebase();
    // Moves the held wall clock.
    void PassWallSeconds(double seconds);
    int64_t WallMs() const { return _wallMs; }

    // Every record of a local SDK's file so far.
    std::vector<nlohmann::ordered_json> Records(const std::string& fileName) const;
    // The names of the records, in order.
    std::vector<std::string> Names(const std::string& fileName) const;
    int Count(const std::string& fileName, const std::string& name) const;

    FakeAdNetwork network;
    LocalAnalytics analytics;
    LocalAttribution attribution;
    LocalRemoteConfig remoteConfig;

private:
    UserSO _user;
    SkillSO _skills;
    ShopSO _shop;
    GameObject* _gateway = nullptr;
    int64_t _wallMs = START_MS;
};
