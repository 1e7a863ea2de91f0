#include "units/SpeakerEnemy.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "units/EnemyController.h"

void SpeakerEnemy::StateEnter() {
    Enemy::StateEnter();
    // A speaker made in the arena has no first appearance: it starts its waves (and keeps the state it
    // plays again after a mute) here.
    if (!InSurvival() || _isMuted) return;
    _currentEnemyState = FindEnemyState(_currentStateEnum);
    if (_soundVFX && !_soundVFX->IsPlaying()) _soundVFX->Play();
}

void SpeakerEnemy::FirstTimeAppear() {
    _currentEnemyState = FindEnemyState(_currentStateEnum);
    ChangeAnimation(EnemyAnimationEnum::Idle);
    ChangeFaceByState(_currentEnemyState);
    if (_soundVFX) _soundVFX->Play();
    AddEnemyToRoom();
}

void SpeakerEnemy::OnOffSound() {
    Enemy::OnOffSound();
    // A speaker silenced in the arena has scored and is on its way out; it stays silent.
    if (_isMuted && InSurvival()) return;
    _isMuted = !_isMuted;
    if (_isMuted)
        TurnOffSound();
    else
        TurnOnSound();
}

void SpeakerEnemy::TurnOffSound() {
    _currentSpeed = 0.0f;
    if (_soundVFX) _soundVFX->Stop();
    _look.SetFaceVisible(false);
    ChangeAnimation(EnemyAnimationEnum::Idle);
    if (InSurvival()) {
        NeutraliseInArena();
        return;
    }
    RemoveEnemyInRoom();
    if (_enemyController) _enemyController->StopMusicEnemySpeaker(this);
}

void SpeakerEnemy::TurnOnSound() {
    _currentSpeed = _currentEnemyState.speed;
    if (_soundVFX) _soundVFX->Play();
    _look.SetFaceVisible(true);
    ChangeAnimation(_currentEnemyState.animationName);
    if (InSurvival()) return;
    AddEnemyToRoom();
    if (_enemyController) _enemyController->PlayMusicEnemySpeaker(this);
}

void SpeakerEnemy::Dead() {
    if (!InSurvival() && _enemyController) _enemyController->StopMusicEnemySpeaker(this);
    Enemy::Dead();
}
