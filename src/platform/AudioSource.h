#pragma once
// Plays a clip: volume, pitch, loop and mute, started and stopped by the game. Playback follows the
// engine's unscaled frame time, because the speakers play in real time whatever the time scale: a clip of
// 1 s started now reports IsPlaying for 1 s of real time (at pitch 1), on the device or headless alike.
#include "platform/AudioClip.h"
#include "platform/Component.h"

#include <cstdint>
#include <memory>

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Changing the clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    // Speed and pitch together (2 = an octave up, twice as fast); clamped to [0, 3].
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    // A muted source goes on playing silently, so unmuting picks it up where it is.
    void SetMute(bool mute) { _mute = mute; }

    // Kept for the look of a source's settings; the game plays everything flat, without positions in space.
    float spatialBlend = 0.0f;
    // Starts the clip when the component is created.
    bool playOnAwake = false;

    // Starts the clip from its beginning (again, if it was playing). Without a clip nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip.
    float PlaybackTime() const { return static_cast<float>(_time); }
    void SetPlaybackTime(float seconds);

protected:
    void Awake() override;

private:
    friend class AudioSystem;
    // Moves the playback on by seconds of real time; the audio system calls it once a frame.
    void Advance(double seconds);
    void JoinAudioSystem();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playing = false;
    bool _startedThisFrame = false;
    double _time = 0.0;
    uint32_t _serial = 0; // changes at every start or seek, so the mixer jumps with it
    AudioSystem* _system = nullptr;
    int _voice = -1;
};
