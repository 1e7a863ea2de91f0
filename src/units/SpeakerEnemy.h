#pragma once
// A loudspeaker unit: it never sleeps and ignores the channel button; the mute button silences it, which
// takes it out of play. All audible speakers of a level share one looping music.
#include "units/Enemy.h"

class ParticleSystem;

class SpeakerEnemy : public Enemy {
public:
    SpeakerEnemy() = default;

    // Scene wiring: the sound waves shown while it is audible.
    void SetSoundVFX(ParticleSystem* soundVFX) { _soundVFX = soundVFX; }
    bool IsMuted() const { return _isMuted; }
    ParticleSystem* SoundVFX() const { return _soundVFX; }

    void StateEnter() override;
    void SleepOrAwake() override {}
    void OnOffSound() override;
    void ChangeRandomState() override {}
    void FirstTimeAppear() override;
    void Dead() override;

protected:
    void Start() override {}
    // An audible speaker counts as hostile in any state; only muting takes it out of play.
    bool HoldsItsRoom() const override { return !_isMuted; }

private:
    void TurnOffSound();
    void TurnOnSound();

    ParticleSystem* _soundVFX = nullptr;
    bool _isMuted = false;
    EnemyState _currentEnemyState;
};
