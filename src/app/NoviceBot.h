#pragma once
// A first-time player for the autoplay bot (--bot novice). It knows only what the screen shows: where
// the units stand on it and what their faces say, where the remote's marker lies and whether it holds a
// unit, how many power presses the button reads and the hints of the levels played so far. It acts on
// what it saw half a second ago, turns the view at most 90 degrees a second, aims at a point up to
// 2 degrees off the unit's middle, and taps a button when the marker sits on a unit.
#include "platform/Math.h"

#include <array>

class Autoplay;
class Camera;
class Enemy;
class GameObject;
class LevelController;
class RemoteButton;
class RemoteController;

class NoviceBot {
public:
    // Seconds between what the player sees and what the player does about it.
    static constexpr float REACTION_TIME = 0.5f;
    // The fastest the player turns the view, in degrees a second.
    static constexpr float MAX_TURN_RATE = 90.0f;
    // The widest the player's aim strays from a unit's middle, in degrees.
    static constexpr float MAX_AIM_ERROR = 2.0f;

    explicit NoviceBot(Autoplay& bot);
    // A level or a room starts: nothing seen yet.
    void OnStart();
    // What the screen shows this frame, taken in every frame the player stands in a room.
    void Look(LevelController& level);
    // One frame of play while the player stands in a room, after Look.
    void Play(LevelController& level);

private:
    static constexpr int MAX_SEEN_UNITS = 32;
    // About a second of frames at 60 a second: enough to look half a second back.
    static constexpr int MEMORY_FRAMES = 72;

    struct SeenUnit {
        const Enemy* unit = nullptr; // which one it is: a player tells units apart by watching them
        Vec2 angles{0.0f};           // its middle, in degrees right of and above the view's centre
        float depth = 0.0f;          // how near it looks
        Vec2 beam{0.0f};             // where the drawn beam passes at the unit's depth, same angles
        bool hostile = false;        // its face and colour say it is a threat
        bool speaker = false;        // it looks like a loudspeaker
        bool settling = false;       // it spins into a new mood
        bool little = false;         // it looks small beside the others
    };
    // What the screen showed at one moment.
    struct Sight {
        double time = -1.0;
        Vec2 view{0.0f};               // where the player's own hand had turned the view, yaw and pitch
        Vec2 marker{0.0f};             // the marker, in the same angles as the units
        const Enemy* markerOn = nullptr; // the unit the marker sits on, if it sits on one
        int count = 0;
        std::array<SeenUnit, MAX_SEEN_UNITS> units{};
    };

    const Sight* Remembered() const;
    const Sight* Before(const Sight& sight) const;
    Vec2 Drift(const Sight& sight, const SeenUnit& unit) const;
    bool MarkerHeld(const Sight& sight, const Enemy* unit) const;
    static const SeenUnit* Find(const Sight& sight, const Enemy* unit);
    const SeenUnit* ChooseTarget(const Sight& sight);
    void TurnBy(Vec2 degrees, float maxDegrees);
    void Scan(const Sight& sight);
    void Remember(const Sight& sight, const SeenUnit* target);
    bool Press(const Sight& sight, const SeenUnit& on, LevelController& level);
    RemoteButton* ButtonFor(const SeenUnit& on, LevelController& level) const;
    template <class Button> bool Knows(int currentLevel) const;
    Vec2 AnglesOf(const Vec3& world) const;
    Vec2 ViewAngles() const;
    Vec3 MarkerPoint(const RemoteController& remote);
    Vec3 BeamAtDepth(const RemoteController& remote, const Camera& camera, float depth);
    static GameObject* Ray(const RemoteController& remote);

    Autoplay& _bot;
    std::array<Sight, MEMORY_FRAMES> _memory{};
    int _newest = -1;
    const Enemy* _target = nullptr;
    Vec2 _aimError{0.0f};
    double _nextPress = 0.0;
    double _blockedSince = -1.0;
    double _heldSince = -1.0;
    float _scanDirection = 1.0f;
    float _rememberedYaw = 0.0f;
    double _rememberedAt = -1.0;
    int _duds = 0;                  // duds in a row at _dudAt
    const Enemy* _dudAt = nullptr;
};
