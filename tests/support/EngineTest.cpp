#include "support/EngineTest.h"

#include "app/AppServices.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

#include <cmath>

EngineTest::EngineTest() {
    Log::SetQuiet(true);
    _sink = Log::AddSink([this](const std::string& line) { _logLines.push_back(line); });
    DataFolder::Init(_dataDir.Path());
    ContentFolder::Init(ZW_TEST_CONTENT_DIR);
    // A whole-game test in the same process may have told the store the game's keys.
    Prefs::SetKnownKeys({});
    Prefs::Reload();
    Random::Seed(12345);
    // The game flow reaches the screens, the player and the services as the game does.
    AppServices::Install();
    // Tests never depend on the machine's network; a test that wants a device offline says so.
    Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    _engine = std::make_unique<Engine>(_clock);
    BackendOptions options;
    options.headless = true;
    _backend = Backend::Create(*_engine, options);
}

EngineTest::~EngineTest() {
    // The scene goes first, so components still find their systems while they are destroyed.
    _engine->GetScene().DestroyAllNow();
    _backend.reset();
    _engine.reset();
    Log::RemoveSink(_sink);
    Log::SetQuiet(false);
    Prefs::Reload();
    Network::SetOverride(std::nullopt);
}

void EngineTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        _clock.Advance(FRAME);
        _engine->RunFrame();
    }
}

void EngineTest::Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }

int EngineTest::LogLinesWith(const std::string& text) const {
    int n = 0;
    for (const auto& line : _logLines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}
