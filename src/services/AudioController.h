#pragma once
// The game's sound and music service: a pool of audio sources on one holder object, the authored clip
// lists, and the sound and music switches kept in the preference store. One instance lives in the main
// scene; the static operations act on it and do nothing while there is none.
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "services/AudioCase.h"
#include "services/AudioType.h"
#include "services/Music.h"
#include "services/MusicClips.h"
#include "services/Sound.h"
#include "services/SoundClips.h"

#include <memory>
#include <string>
#include <vector>

class AudioController : public Component {
public:
    static AudioController* audioController;
    static constexpr const char* AUDIO_SETTING_SOUND = "Audio_Sound";
    static constexpr const char* AUDIO_SETTING_MUSIC = "Audio_Music";
    // Where the authored lists live in the content folder.
    static constexpr const char* CLIP_LIST_FILE = "sounds/sounds.json";
    // Every entry loads a clip: far beyond the game's few, the rest of a longer list is not read.
    static constexpr size_t MAX_CLIPS = 256;

    std::vector<Sound> Sounds;
    std::vector<Music> Musics;
    // Every source the pool ever made, in creation order; never shrinks.
    std::vector<AudioSource*> audioSources;
    std::vector<AudioSource*> activeSounds;
    std::vector<AudioSource*> activeMusic;

    // Fills Sounds and Musics from the content's clip list (one log line for what is missing or broken).
    void LoadAuthoredLists();

    static bool SoundState();
    static bool MusicState();
    // The authored clip of a music loop (null when there is none or no controller).
    static std::shared_ptr<AudioClip> MusicClip(MusicClips clip);
    // volumePercentage is a factor: 1 plays at full volume.
    static void PlaySound(SoundClips clip, float volumePercentage = 1.0f, float pitch = 1.0f);
    static void PlayMusic(MusicClips clip, float volumePercentage = 1.0f);
    static std::shared_ptr<AudioCase> PlaySmartSound(SoundClips clip, float volumePercentage = 1.0f,
                                                     float pitch = 1.0f);
    static std::shared_ptr<AudioCase> PlaySmartMusic(MusicClips clip, float volumePercentage = 1.0f,
                                                     float pitch = 1.0f);
    static void PlayRandomMusic();
    // Stops the case's stream at once (fadeTime 0) or after fading its volume to 0 over fadeTime seconds.
    static void StopStream(const std::shared_ptr<AudioCase>& audioCase, float fadeTime = 0.0f);
    // Stop and forget every active sound / music source; the sources stay in the pool.
    static void ReleaseSounds();
    static void ReleaseMusic();
    // The mute flag of every active sound / music source.
    static void IsMuteSound(bool mute);
    static void IsMuteMusic(bool mute);
    // Set the switch, save both switches, and unmute or mute the active sources of that kind.
    static void TurnOnSound();
    static void TurnOffSound();
    static void TurnOnMusic();
    static void TurnOffMusic();
    static void OnOffSound();
    static void OnOffMusic();
    // Runs the routine on the controller's component.
    static RoutineHandle InvokeAudioCoroutine(Routine routine);
    static void StopAudioCoroutine(RoutineHandle handle);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AudioSource* GetSource();
    void ApplyDefaults(AudioSource* source, AudioType type) const;
    std::shared_ptr<AudioClip> FindSoundClip(SoundClips clip) const;
    std::shared_ptr<AudioClip> FindMusicClip(MusicClips clip) const;
    AudioSource* PrepareSound(SoundClips clip, float volumePercentage, float pitch);
    AudioSource* PrepareMusic(MusicClips clip, float volumePercentage, float pitch);
    void LoadSettings();
    void SaveSettings() const;
    static void Release(std::vector<AudioSource*>& list);
    static void SetMute(std::vector<AudioSource*>& list, bool mute);

    GameObject* _holder = nullptr;
    bool _soundState = true;
    bool _musicState = true;
};
