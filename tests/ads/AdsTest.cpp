/*
 * Sets up and takes down the surroundings of an ads test and reads back what was recorded. The
 * constructor installs the fixture's own members as the global services and fixes the clock; the
 * destructor undoes this. Tests then create the objects they need, move the clock by hand and look
 * up records by file name.
 */
#include "AdsTest.h"

#include "ads/FirebaseManager.h"
#include "ads/IronSourceAdsManager.h"
#include "ads/IronSourceManager.h"
#include "game/GameController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Scene.h"
#include "platform/UtcTime.h"
#include "platform/local/MainThreadQueue.h"

#include <sstream>

AdsTest::AdsTest() {
    MainThreadQueue::Clear();
    UtcTime::SetOverride(_wallMs);
    AdNetwork::Install(&network);
    Analytics::Install(&analytics);
    Attribution::Install(&attribution);
    RemoteConfig::Install(&remoteConfig);
    IronSourceAdsManager::SetShowAdTest(false);
}

AdsTest::~AdsTest() {
    // Scene objects go first, while the services they may call are still installed. The services
    // are members of this fixture, so the global pointers must be cleared before it is gone.
    GetScene().DestroyAllNow();
    MainThreadQueue::Clear();
    AdNetwork::Install(nullptr);
    Analytics::Install(nullptr);
    Attribution::Install(nullptr);
    RemoteConfig::Install(nullptr);
    UtcTime::SetOverride(std::nullopt);
    IronSourceAdsManager::SetShowAdTest(false);
}

void AdsTest::CreateGameController(int level) {
    // The level is set before the controller exists, so the controller does not see an earlier
    // one.
    _user.SetCurrentLevelId(level);
    Scene::BuildScope build(GetScene());
    auto* controller = GetScene().CreateObject("GameController")->AddComponent<GameController>();
    controller->SetDataAssets(&_user, &_skills, &_shop);
}

IronSourceAdsManager* AdsTest::CreateGateway() {
    Scene::BuildScope build(GetScene());
    _gateway = GetScene().CreateObject("IronSourceAdsManager");
    auto* gateway = _gateway->AddComponent<IronSourceAdsManager>();
    _gateway->AddComponent<IronSourceManager>();
    return gateway;
}

IronSourceManager* AdsTest::Adapter() const {
    // Null until CreateGateway has run.
    return _gateway ? _gateway->GetComponent<IronSourceManager>() : nullptr;
}

FirebaseManager* AdsTest::CreateFirebase() {
    return GetScene().CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
}

void AdsTest::PassWallSeconds(double seconds) {
    // Fractions below a millisecond are cut off: 1.5 adds 1500, 0.0004 adds nothing.
    _wallMs += static_cast<int64_t>(seconds * 1000.0);
    UtcTime::SetOverride(_wallMs);
}

std::vector<nlohmann::ordered_json> AdsTest::Records(const std::string& fileName) const {
    std::vector<nlohmann::ordered_json> records;
    auto text = Files::ReadText(DataFolder::File(fileName));
    // A file not written yet counts as no records, so Names is empty and Count is 0.
    if (!text) return records;
    std::istringstream lines(*text);
    std::string line;
    // The file holds one JSON value per line. A malformed line makes the parse throw instead of
    // being skipped.
    while (std::getline(lines, line))
        if (!line.empty()) records.push_back(nlohmann::ordered_json::parse(line));
    return records;
}

std::vector<std::string> AdsTest::Names(const std::string& fileName) const {
    std::vector<std::string> names;
    for (const auto& r : Records(fileName))
        names.push_back(r.value("name", r.value("type", "")));
    return names;
}

int AdsTest::Count(const std::string& fileName, const std::string& name) const {
    int n = 0;
    for (const auto& s : Names(fileName))
        n += s == name;
    return n;
}
