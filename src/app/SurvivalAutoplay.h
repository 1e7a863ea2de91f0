#pragma once
// The bot's survival game, driven by Autoplay: it presses start on the survival title screen, closes the
// first-run warning, calms the arena's units with the remote as a player would (mute a speaker, the power
// button while it has presses, then the channel button), spends every skill the score unlocks, continues
// once through the rewarded video, and stops on the last result screen. Its figures join the report.
#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class Autoplay;
class Enemy;
class RemoteButton;
class SurvivalRoom;

class SurvivalAutoplay {
public:
    // Game seconds one run may take before the bot gives it up.
    static constexpr float RUN_TIMEOUT = 900.0f;

    explicit SurvivalAutoplay(Autoplay& bot) : _bot(bot) {}

    // One frame of the bot, after its wait is over.
    void Update();
    // The run's end (the end-of-survival event).
    void OnEndSurvival();
    void AddToReport(nlohmann::ordered_json& report) const;

private:
    struct Run {
        int score = 0;
        double seconds = 0.0;
    };

    bool PressScreens();
    void PlayRun(SurvivalRoom& arena);
    Enemy* PickTarget(SurvivalRoom& arena) const;
    bool PressRemote();
    RemoteButton* ButtonFor(const Enemy& enemy);
    SurvivalRoom* Arena() const;
    static bool Hostile(const Enemy& enemy);

    Autoplay& _bot;
    std::vector<Run> _runs;
    std::vector<int> _landmarks;
    std::vector<RemoteButton*>
        _remoteButtons; // kept between presses: the bot takes nothing from the heap in play
    bool _running = false;
    double _runStart = 0.0;
    bool _continueUsed = false;
    bool _warningClosed = false;
    int _skillsUsed = 0;
    int _continueTries = 0;
    int _finalScore = 0;
    std::string _resultScore;
    std::string _resultBest;
};
