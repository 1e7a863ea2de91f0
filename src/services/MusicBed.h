#pragma once
// The quiet music under the start screens and play. It keeps its own source, outside the sound service's
// pool, so loading a level (which releases every music stream) never stops it; it follows the music
// switch, and it steps back while a speaker monster sings so the speakers' tune is heard over it.
#include "platform/AudioSource.h"
#include "platform/Component.h"

class MusicBed : public Component {
public:
    static constexpr float FULL_VOLUME = 1.0f;
    static constexpr float DUCKED_VOLUME = 0.3f; // about -10 dB under a speaker's tune
    static constexpr float FADE_SECONDS = 0.4f;  // from full to ducked and back

    AudioSource* Source() const { return _source; }
    bool Ducked() const { return _ducked; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static bool SpeakerMusicPlaying();

    AudioSource* _source = nullptr;
    bool _ducked = false;
};
