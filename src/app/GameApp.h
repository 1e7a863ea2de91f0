#pragma once
// The main scene: the engine, the backend and every object that lives for the whole run of the game.
#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "game/ShopSO.h"
#include "game/SkillSO.h"
#include "game/UserSO.h"
#include "platform/Time.h"
#include "world/MapSO.h"

#include <memory>

class Backend;
class Engine;
class GameController;
class PlayerController;
class MapController;
class SystemCheck;
class Autoplay;
class ReplaySession;

class GameApp {
public:
    // With a replay session the run is recorded or played back (see app/replay/ReplaySession.h).
    explicit GameApp(const AppOptions& options, ReplaySession* replay = nullptr);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs one frame; false once the window closed, the engine quit or the frame budget is spent.
    bool Frame();
    // The last frame as a PNG (the --screenshot flag).
    bool Screenshot(const std::string& path);

    Engine& GetEngine() { return *_engine; }
    Backend& GetBackend() { return *_backend; }
    const AppOptions& Options() const { return _options; }
    GameController* Controller() const { return _gameController; }
    MapController* Maps() const { return _mapController; }
    SystemCheck* GetSystemCheck() const { return _systemCheck; }
    int FramesRun() const { return _framesRun; }
    const FrameStats& Stats() const { return _frameStats; }

private:
    // One function per group of the main scene; a new group is one more line in the constructor.
    void LoadDataAssets();
    // The sky and the sun of the main scene.
    void CreateWorld();
    // The player with its camera (and the remote under it).
    void CreatePlayer();
    void CreateGameFlow();
    void CreateDeviceServices();
    // --level-input in a development build: the start screen's test-level field.
    void ShowDeveloperTools();
    // The ad gateway with its network adapter, and analytics with remote configuration.
    void CreateAdsAndAnalytics();
    void CreateAutoplay();

    AppOptions _options;
    std::unique_ptr<Clock> _clock;
    SteppedClock* _steppedClock = nullptr; // the headless clock, stepped once per frame
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Backend> _backend;
    UserSO _userSO;
    SkillSO _skillSO;
    ShopSO _shopSO;
    MapSO _mapSO;
    GameController* _gameController = nullptr;
    MapController* _mapController = nullptr;
    PlayerController* _player = nullptr; // with the main camera at eye height
    SystemCheck* _systemCheck = nullptr;
    int _framesRun = 0;
    FrameStats _frameStats;
    Autoplay* _autoplay = nullptr; // --autoplay: the bot that plays
    ReplaySession* _replay = nullptr;
};

// Runs the game until the window closes or --frames is reached; returns the process exit code.
int RunGame(const AppOptions& options);
