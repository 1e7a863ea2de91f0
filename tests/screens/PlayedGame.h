#pragma once
// The whole game, headless on the stepped clock, played through its screens as a person would: taps
// land on a button's rectangle through the injected pointer, ads are closed with their own cross.
#include "ads/IronSourceAdsManager.h"
#include "app/GameApp.h"
#include "game/GameController.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/InputInjector.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/local/LocalAdNetwork.h"
#include "platform/local/MainThreadQueue.h"
#include "remote/RemoteButton.h"
#include "screens/GamePlayPanel.h"
#include "screens/GamePlaySurvivalPanel.h"
#include "screens/LosePanel.h"
#include "screens/ResultSurvivalPanel.h"
#include "screens/StartPanel.h"
#include "screens/StartSurvivalPanel.h"
#include "screens/UIController.h"
#include "screens/UIPanel.h"
#include "screens/WinPanel.h"
#include "support/TempDir.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class PlayedGame : public ::testing::Test {
protected:
    PlayedGame() { Log::SetQuiet(true); }
    ~PlayedGame() override {
        app.reset();
        AdNetwork::Install(nullptr);
        MainThreadQueue::Clear();
        Input::Reset();
        IronSourceAdsManager::SetShowAdTest(false);
        Log::SetQuiet(false);
        Prefs::Reload();
    }

    struct Launch {
        // Built from the first few fields, the rest keeping their defaults ({true, false, 4}).
        Launch(bool survival_ = false, bool adTestOverlay_ = false, int level_ = -1, int width_ = 540,
               int height_ = 960)
            : survival(survival_), adTestOverlay(adTestOverlay_), level(level_), width(width_), height(height_) {}
        bool survival = false;
        bool adTestOverlay = false;
        int level = -1;
        int width = 540;
        int height = 960;
        std::string remoteConfig; // the ad server's remote configuration, when not the shipped one
        bool showFps = false;
        bool window = false; // the real renderer (on the offscreen driver in tests), on the stepped clock
    };
    // sameData: the data folder of the last launch, as a second launch of the app finds it.
    void Start(const Launch& how, bool sameData = false) {
        app.reset();
        if (!sameData || !folder) folder = std::make_unique<TempDir>();
        if (!how.remoteConfig.empty())
            Files::WriteAtomic(folder->File("remote_config.json"), how.remoteConfig);
        AppOptions options;
        options.headless = !how.window;
        options.steppedClock = how.window;
        options.dataDir = folder->Path();
        options.contentDir = ZW_TEST_CONTENT_DIR;
        options.survival = how.survival;
        options.adTestOverlay = how.adTestOverlay;
        options.level = how.level;
        options.showFps = how.showFps;
        options.width = how.width;
        options.height = how.height;
        Prefs::Reload();
        Input::Reset();
        // Each launch its own desktop ad network, as each run of the app has: nothing loading or showing
        // is left from the last one.
        app.reset();
        MainThreadQueue::Clear();
        network = std::make_unique<LocalAdNetwork>(LocalAdSettings{});
        AdNetwork::Install(network.get());
        app = std::make_unique<GameApp>(options);
        // Past the loading screen.
        Run(3.8);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app->Frame();
    }
    void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Runs until the condition holds or the time is up; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            app->Frame();
        }
        return done();
    }

    const UIController::Widgets& W() const { return UIController::uIController->GetWidgets(); }
    static bool Open(const UIPanel* panel) { return panel && panel->Object().ActiveInHierarchy(); }
    static bool Shown(const Button* b) { return b && b->Object().ActiveInHierarchy(); }
    static Vec2 Center(const Button* b) { return b->Object().GetComponent<RectTransform>()->ScreenCenter(); }

    // A finger's tap where the button is now (over two frames: down, then up).
    void Tap(const Button* b) { TapAt(Center(b)); }
    void TapAt(const Vec2& at) {
        InputInjector::Tap(at.x, at.y);
        Frames(2);
    }

    // An active, interactable button of that name on any canvas, or null.
    static Button* ShownButton(const std::string& name) {
        std::vector<Button*> buttons;
        for (Canvas* canvas : Canvas::All()) {
            if (!canvas->Object().ActiveInHierarchy()) continue;
            buttons.clear();
            canvas->Object().GetComponentsInChildren<Button>(buttons);
            for (Button* b : buttons)
                if (b->Object().name == name && b->CanAct()) return b;
        }
        return nullptr;
    }
    static Button* AdCross() { return ShownButton("AdCloseButton"); }
    void CloseAdsByCross() {
        for (int i = 0; i < 4 && AdCross(); ++i) {
            Tap(AdCross());
            Frames(3);
        }
    }

    // The main screens open now (the shop and the settings open over them and do not count).
    int MainScreensOpen() const {
        const UIPanel* mains[] = {W().startPanel,         W().gamePlayPanel,      W().winPanel,
                                  W().losePanel,          W().startSurvivalPanel, W().gamePlaySurvivalPanel,
                                  W().resultSurvivalPanel};
        int n = 0;
        for (const UIPanel* p : mains)
            n += Open(p) ? 1 : 0;
        return n;
    }

    // Every way game time could show: the clock, and where the units of the level or the arena are.
    struct Moment {
        double gameTime = 0.0;
        std::vector<Vec3> units;
    };
    Moment Now() const {
        Moment m;
        m.gameTime = Time::Now();
        std::vector<GameObject*> units;
        app->GetEngine().GetScene().FindAllWithTag("Enemy", units);
        for (GameObject* u : units)
            m.units.push_back(u->Position());
        return m;
    }

    // Where a remote button takes a tap on screen: its collider's box, seen by the camera.
    static UiRect TapArea(const RemoteButton& button) {
        const BoxCollider* box = button.Object().GetComponent<BoxCollider>();
        Vec2 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 half = box->Size() * 0.5f;
            const Vec3 local =
                box->Center() + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                     corner & 4 ? half.z : -half.z);
            const Vec3 screen = Camera::Main()->WorldToScreenPoint(button.Object().TransformPoint(local));
            lo = glm::min(lo, Vec2(screen));
            hi = glm::max(hi, Vec2(screen));
        }
        return {lo, hi - lo};
    }
    static bool Overlap(const UiRect& a, const UiRect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    }
    // Every screen button a finger could press now, on any canvas but the ads'.
    static std::vector<Button*> ScreenButtons() {
        std::vector<Button*> all, live;
        for (Canvas* canvas : Canvas::All()) {
            if (!canvas->Object().ActiveInHierarchy() || canvas->SortOrder() >= 940) continue;
            canvas->Object().GetComponentsInChildren<Button>(all);
        }
        for (Button* b : all)
            if (b->CanAct()) live.push_back(b);
        return live;
    }
    static std::vector<RemoteButton*> RemoteButtons() {
        std::vector<RemoteButton*> all, shown;
        Camera::Main()->Object().GetComponentsInChildren<RemoteButton>(all);
        for (RemoteButton* r : all)
            if (r->Object().ActiveInHierarchy()) shown.push_back(r);
        return shown;
    }

    std::unique_ptr<TempDir> folder;
    std::unique_ptr<LocalAdNetwork> network;
    std::unique_ptr<GameApp> app;
};
