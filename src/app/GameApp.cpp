#include "app/GameApp.h"

#include "BuildSettings.h"

#include "ads/FirebaseManager.h"
#include "ads/IronSourceAdsManager.h"
#include "ads/IronSourceManager.h"
#include "app/AppServices.h"
#include "app/Autoplay.h"
#include "app/SaveChores.h"
#include "app/replay/ReplaySession.h"
#include "game/GameController.h"
#include "game/PrefsSettings.h"
#include "level/PlayerController.h"
#include "platform/Backend.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Sky.h"
#include "platform/SpriteAtlas.h"
#include "platform/Texture.h"
#include "platform/UtcTime.h"
#include "remote/RemoteBuilder.h"
#include "screens/ScreenLayout.h"
#include "screens/StartPanel.h"
#include "screens/TutorialBuilder.h"
#include "screens/UIController.h"
#include "services/AudioController.h"
#include "services/MusicBed.h"
#include "services/SystemCheck.h"
#include "services/SystemCheckDialog.h"
#include "services/VibrationController.h"
#include "world/MapController.h"
#include "world/PlayerFactory.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
constexpr double HEADLESS_FRAME = 1.0 / 60.0;
// A tap-like tick for hits and a firm buzz for the big moments.
constexpr int SHORT_VIBRATION_MS = 40;
constexpr int LONG_VIBRATION_MS = 400;

std::unique_ptr<Clock> MakeClock(bool headless, SteppedClock*& stepped) {
    if (!headless) return std::make_unique<RealClock>();
    auto clock = std::make_unique<SteppedClock>();
    stepped = clock.get();
    return clock;
}
// A run on the stepped clock plays the same game every time (tests, drills, screenshots of a moment);
// a player's window draws from the time unless a seed is given.
void SeedRandom(int seed, bool stepped) {
    constexpr int STEPPED_SEED = 1;
    if (seed >= 0)
        Random::Seed(static_cast<uint32_t>(seed));
    else if (stepped)
        Random::Seed(STEPPED_SEED);
}
} // namespace

GameApp::GameApp(const AppOptions& options, ReplaySession* replay) : _options(options), _replay(replay) {
    DataFolder::Init(options.dataDir);
    ContentFolder::Init(options.contentDir);
    // Before anything is saved: a replay starts from the saved files as they were.
    if (_replay) _replay->Start(_options);
    PrefsSettings::UseGameKeys();
    // The services store their defaults as they are created: one write for all of them.
    Prefs::Batch preferences;
    // A recorded run steps its clock by what it measured, so that its replay can take the same steps.
    _clock = MakeClock(options.headless || options.steppedClock || _replay, _steppedClock);
    SeedRandom(_options.seed, options.headless || options.steppedClock);
    _engine = std::make_unique<Engine>(*_clock);
    // The UI picture is read (and its smaller levels made) while the window and its renderer start (a
    // window only: headless runs draw nothing).
    if (!options.headless) SpriteAtlas::Default().StartDecodingPixels();
    BackendOptions backend;
    backend.headless = options.headless;
    backend.width = options.width;
    backend.height = options.height;
    backend.audioCapture = options.audioCapture;
    // The world, the player and the screens are built while the window's libraries load: built for the
    // window asked for, they take the drawable's size at the first frame should the window differ.
    backend.openWindowLater = true;
    _backend = Backend::Create(*_engine, backend);

    LoadDataAssets();
    CreateWorld();
    CreatePlayer();
    CreateGameFlow();
    CreateDeviceServices();
    // The window's line comes first in the log, before the services' own.
    _backend->OpenWindow();
    CreateAdsAndAnalytics();
    CreateAutoplay();
}

GameApp::~GameApp() {
    _backend.reset();
    _engine.reset();
}

void GameApp::LoadDataAssets() {
    _userSO.LoadAuthored(ContentFolder::File("data/UserSO.json"));
    _skillSO.LoadAuthored(ContentFolder::File("data/SkillSO.json"));
    _shopSO.LoadAuthored(ContentFolder::File("data/ShopSO.json"));
    _mapSO = MapSO::LoadFromContent();
}

void GameApp::CreateWorld() {
    Sky::SetColors(MathUtil::Hex(0x8FD3FF), MathUtil::Hex(0xFFE3F1));
    Sky::SetFog(30.0f, 90.0f);
    Light::SetAmbient(MathUtil::Hex(0xDDEBFF), MathUtil::Hex(0xFFE9D6));
    Scene& scene = _engine->GetScene();
    GameObject* sun = scene.CreateObject("Sun");
    sun->SetEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun->AddComponent<Light>();
}

void GameApp::CreatePlayer() {
    _player = PlayerFactory::Create(_engine->GetScene());
    RemoteBuilder::HandTo(*_player);
}

void GameApp::CreateGameFlow() {
    AppServices::Install();
    Scene& scene = _engine->GetScene();
    Scene::BuildScope build(scene);
    GameObject* root = scene.CreateObject("GameController");
    _gameController = root->AddComponent<GameController>();
    _gameController->SetDataAssets(&_userSO, &_skillSO, &_shopSO);
    if (_options.level > 0) _gameController->SetLaunchLevel(_options.level);
    _gameController->SetLaunchSurvival(_options.survival);
    _mapController = scene.CreateObject("MapController")->AddComponent<MapController>();
    _mapController->SetMapSO(&_mapSO);
    _gameController->mapController = _mapController;
    _gameController->playerController = _player;
    _gameController->uIController = ScreenLayout::Build(scene, _player ? _player->CameraTrans() : nullptr,
                                                        TutorialBuilder::Build(scene, _player));
    ShowDeveloperTools();
}

void GameApp::ShowDeveloperTools() {
    if (!_options.levelInput) return;
    if (!ZW_DEVELOPMENT) {
        Log::Info("--level-input: the test-level field is a development tool; this release build has none");
        return;
    }
    if (StartPanel* start = _gameController->uIController->GetWidgets().startPanel)
        start->SetTestLevelInputShown(true);
}

void GameApp::CreateDeviceServices() {
    Scene& scene = _engine->GetScene();
    {
        Scene::BuildScope build(scene);
        _systemCheck = scene.CreateObject("SystemCheck")->AddComponent<SystemCheck>();
        scene.CreateObject("AudioController")->AddComponent<AudioController>()->LoadAuthoredLists();
        scene.CreateObject("MusicBed")->AddComponent<MusicBed>();
        auto* vibration = scene.CreateObject("VibrationController")->AddComponent<VibrationController>();
        vibration->shortVibration = SHORT_VIBRATION_MS;
        vibration->longVibration = LONG_VIBRATION_MS;
    }
    _systemCheck->SetInternetDialog(SystemCheckDialog::Build(scene));
    if (_options.showFps) _systemCheck->SetShowFPS(true);
}

void GameApp::CreateAdsAndAnalytics() {
    if (_steppedClock) UtcTime::FollowEngineClock(*_engine);
    IronSourceAdsManager::SetShowAdTest(_options.adTestOverlay);
    Scene& scene = _engine->GetScene();
    Scene::BuildScope build(scene);
    GameObject* ads = scene.CreateObject("IronSourceAdsManager");
    ads->AddComponent<IronSourceManager>();
    ads->AddComponent<IronSourceAdsManager>();
    scene.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
}

void GameApp::CreateAutoplay() {
    if (!_options.autoplay) return;
    Scene& scene = _engine->GetScene();
    Scene::BuildScope build(scene);
    _autoplay = scene.CreateObject("Autoplay")->AddComponent<Autoplay>();
    _autoplay->Setup(_player, _options.levels, _options.report);
    if (_options.visitScreens) _autoplay->VisitScreens();
    if (_options.noviceBot) _autoplay->SetBot(Autoplay::Bot::Novice);
    _autoplay->SetFrameStats(&_frameStats);
    if (_options.survival) _autoplay->PlaySurvival();
    if (_options.saveChores) _autoplay->Object().AddComponent<SaveChores>();
}

bool GameApp::Frame() {
    if (_steppedClock) _steppedClock->Advance(_replay ? _replay->Step(_framesRun) : HEADLESS_FRAME);
    if (_replay) _replay->BeginFrame(_framesRun);
    _frameStats.BeginFrame();
    // Pictures made by code (the remote's icons) are painted once the first frame is out: it shows the
    // loading screen, which hides the world they are drawn on. A headless run never paints them.
    if (_framesRun == 1 && !_options.headless) Texture::PaintPending();
    _engine->RunFrame();
    _frameStats.EndFrame();
    const bool replayGoesOn = !_replay || _replay->EndFrame(_engine->GetScene());
    ++_framesRun;
    if (!replayGoesOn) return false;
    if (_options.frames >= 0 && _framesRun >= _options.frames) {
        if (_autoplay && !_autoplay->Done()) _autoplay->WriteReport();
        return false;
    }
    if (_autoplay && _autoplay->Done()) return false;
    return _backend->Running();
}

bool GameApp::Screenshot(const std::string& path) {
    bool ok = _backend->Screenshot(path);
    if (!ok) Log::Info("No screenshot written to " + path);
    return ok;
}

#ifdef __EMSCRIPTEN__
namespace {
// The page's run: the game and its replay session, alive as long as the page.
struct BrowserRun {
    std::unique_ptr<ReplaySession> replay;
    std::unique_ptr<GameApp> app;
    bool firstFrameMarked = false;
};

// One frame per display refresh, called by the browser. When the game ends (the frame budget or the bot's
// levels are done) the page hears of it through Module.onGameEnded, with the replay's exit status.
void BrowserFrame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    GameApp& game = *run->app;
    const bool goesOn = game.Frame();
    if (!run->firstFrameMarked) {
        // The page's time from navigation to its first frame, read by the browser tests.
        run->firstFrameMarked = true;
        EM_ASM(performance.mark("zapwell-first-frame"));
    }
    if (goesOn) return;
    emscripten_cancel_main_loop();
    const int replayStatus = run->replay ? run->replay->Finish() : 0;
    if (!game.Options().screenshot.empty()) game.Screenshot(game.Options().screenshot);
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        replayStatus);
}
} // namespace
#endif

int RunGame(const AppOptions& options) {
    AppOptions run = options;
    std::unique_ptr<ReplaySession> replay;
    if (!ReplaySession::Create(run, replay)) return 2;
    if (!replay) replay = ReplaySession::KeepLastSession(run);
#ifdef __EMSCRIPTEN__
    // A page must never block: the browser runs the frames, and the app lives as long as the page.
    if (run.frames != 0) {
        auto* browser = new BrowserRun{std::move(replay), nullptr, false};
        browser->app = std::make_unique<GameApp>(run, browser->replay.get());
        emscripten_set_main_loop_arg(BrowserFrame, browser, 0, true);
        return 0;
    }
#endif
    GameApp app(run, replay.get());
    if (run.frames != 0)
        while (app.Frame()) {
        }
    // Nothing plays after the last frame; the process ends here.
    app.GetBackend().LeaveDevicesForExit();
    const int replayStatus = replay ? replay->Finish() : 0;
    if (!run.screenshot.empty() && !app.Screenshot(run.screenshot)) return 1;
    return replayStatus;
}
