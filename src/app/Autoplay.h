#pragma once
// A bot that plays like a person, through the same input path as a finger: it presses the screens'
// buttons at their rectangles, closes ads with their close button, drags the view until the remote's ray
// holds a hostile unit, and taps the remote's buttons where the camera shows them. Headless it plays as
// fast as the stepped clock allows; in a window at real speed. It writes a JSON report at the end.
// Two players: the expert (the default) reads the game's own state and plays sure; the novice
// (NoviceBot) plays only on what the screen shows, with a person's reaction time and aim.
#include "platform/Component.h"
#include "platform/Math.h"

#include <memory>
#include <string>
#include <vector>

class Button;
class FrameStats;
class Enemy;
class GameObject;
class LevelController;
class NoviceBot;
class PlayerController;
class RemoteButton;
class RemoteController;
class ScreenTour;
class SurvivalAutoplay;

class Autoplay : public Component {
public:
    // Game seconds a level may take, with neither win nor loss, before the bot reports it stalled.
    static constexpr float LEVEL_TIMEOUT = 120.0f;
    // Aim this far above a unit's origin: the middle of its body.
    static constexpr float AIM_HEIGHT = 0.6f;
    // A unit smaller than this looks little: the + hint says it grows bigger and slower, so a person grows
    // a little quick one first (too big, it no longer squeezes through a narrow gap).
    static constexpr float LITTLE_SCALE = 0.85f;
    static bool LooksLittle(const Enemy& unit);

    enum class Bot { Expert, Novice };

    struct LevelRun {
        int level = 0;
        bool won = false;
        bool stalled = false;
        int frames = 0;
        double seconds = 0.0;
        int presses = 0;                  // taps on the remote's buttons
        int misses = 0;                   // of those, taps that changed nothing (no target, a grey button)
        // Per room entered, in order: seconds until the first hostile unit could reach the player (its
        // distance over its speed at the room's entry); negative when nothing hostile walked.
        std::vector<double> firstContact;
        bool skillUsed = false;           // a skill button was among them
        int stallRoom = 0;                // when stalled: the room being played
        std::vector<std::string> hostile; // when stalled: the units still hostile, "name (room N)"
    };

    // levels: how many level results to play before it is done (at least 1); it stops on the last
    // result screen.
    void Setup(PlayerController* player, int levels, std::string reportPath);
    // The app's frame times and memory, written into the report.
    void SetFrameStats(const FrameStats* stats) { _frameStats = stats; }
    // Which player plays the levels (the expert unless told).
    void SetBot(Bot bot);
    // Plays the survival mode instead of levels (SurvivalAutoplay).
    void PlaySurvival();
    // All levels played (or the bot gave up); the app stops.
    bool Done() const { return _done; }
    int Won() const { return _won; }
    int Lost() const { return _lost; }
    int Stalled() const { return _stalled; }
    // Before the first level, visit the shop and the settings (ScreenTour).
    void VisitScreens();
    // What the unit's face and colour tell a player: it is a threat (awake Enemy or Angry, a singing
    // speaker), and no skill is already taking it away.
    static bool LooksHostile(const Enemy& enemy);
    // Writes the report now (also done once when the bot is done).
    bool WriteReport() const;

    Autoplay();
    ~Autoplay() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class SurvivalAutoplay;
    friend class NoviceBot;

    void OnStart();
    void OnEndSurvival();
    void OnWin();
    void OnLose();
    void OnUnlock(int id);
    void FinishLevel(bool won);
    void ReportStall();
    // The report line of the level played now, with what the bot counted in it so far.
    LevelRun RunSoFar() const;
    bool CloseAnAd();
    bool PressScreenButton();
    void Finish();
    LevelController* CurrentLevel() const;
    void PlayLevel();
    void WatchRooms(LevelController& level);
    // Taps a remote button where the camera shows it and counts the press (and the miss, if it is one).
    bool TapRemote(RemoteButton& button);
    static double FirstContact(LevelController& level, const Vec3& player);
    static bool TapChangesNothing(const RemoteController& remote, const RemoteButton& button);
    Enemy* PickTarget(LevelController& level) const;
    // Seconds a unit needs at its pace to reach the player; the hostile unit that will be there within a
    // moment, the soonest first (none when all are further off).
    float SecondsToReach(const Enemy& enemy) const;
    Enemy* UrgentUnit(LevelController& level) const;
    bool AimAt(const Enemy& enemy);
    bool PressRemoteFor(Enemy& enemy, LevelController& level);
    static bool IsHostile(const Enemy& enemy, LevelController& level);
    // A unit in a hostile mood, quiet or not: its touch ends the level.
    static bool HarmsByTouch(const Enemy& unit);
    static bool HostileInRoom(LevelController& level, int roomId);
    static int HostileCount(LevelController& level);
    template <class T> RemoteButton* FindButton() const;
    RemoteController* Remote() const;
    RemoteButton* ButtonFor(const Enemy& enemy, LevelController& level) const;
    RemoteButton* SkillFor(const Enemy& enemy, LevelController& level) const;
    void ReleaseDrag();
    bool TapButton(Button* button);
    bool PressResultButton(Button* button);
    bool Settled(Button* button);
    void Wait(float seconds) { _cooldown = seconds; }

    PlayerController* _player = nullptr;
    int _levels = 1;
    std::string _reportPath;
    const FrameStats* _frameStats = nullptr;
    bool _done = false;
    bool _pendingDone = false;
    int _unlockTries = 0;
    std::vector<Button*> _buttons;
    // The remote's buttons, looked up again for each press into the same list: the bot takes nothing from
    // the heap in play.
    mutable std::vector<RemoteButton*> _remoteButtons;
    int _won = 0;
    int _lost = 0;
    int _stalled = 0;
    int _presses = 0;
    int _misses = 0;
    int _roomSeen = 0;
    std::vector<double> _firstContact;
    bool _skillUsed = false;
    std::vector<int> _skillsUnlocked;
    std::vector<LevelRun> _runs;
    std::vector<std::string> _errors;
    int _logSink = 0;
    int _levelFrames = 0;
    double _levelStart = 0.0;
    bool _inLevel = false;
    float _cooldown = 0.0f;
    bool _dragging = false;
    Vec2 _dragAt{0.0f};
    Button* _watched = nullptr;
    Vec2 _watchedAt{0.0f};
    double _watchedSince = 0.0;
    Enemy* _target = nullptr;
    int _aimFrames = 0;
    int _blockedFrames = 0;
    Enemy* _skipped = nullptr;
    int _roomPlayed = -1;
    std::shared_ptr<ScreenTour> _tour;
    std::unique_ptr<SurvivalAutoplay> _survival;
    std::unique_ptr<NoviceBot> _novice;
};
