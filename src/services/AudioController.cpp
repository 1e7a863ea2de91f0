/*
 * Plays sounds and music through reusable sources. A play call looks up the clip by its enum's
 * name, takes an idle source or makes one, resets it, starts it and lists it as active for its
 * kind. Those two active lists are what muting, stopping and releasing work on, so a source must
 * leave one list before it joins the other. A finished source stays listed until it is reused for
 * the other kind, stopped or released. Awake must run before the static calls have any effect, and
 * LoadAuthoredLists has to be called separately before a look-up can find a clip.
 */
#include "services/AudioController.h"

#include "game/Extensions.h"
#include "game/PrefsSettings.h"
#include "platform/Button.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "services/TweenExtension.h"

#include <algorithm>
#include <nlohmann/json.hpp>

AudioController* AudioController::audioController = nullptr;

namespace {
constexpr const char* CLIP_IS_NULL = "[AudioController]: Audio clip is null";

// Keeps a list free of duplicates: a reused source may still be listed from its last stream, and
// Remove erases just one entry.
void AddOnce(std::vector<AudioSource*>& list, AudioSource* source) {
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

// Does nothing when the source is not listed, so callers need not check first.
void Remove(std::vector<AudioSource*>& list, AudioSource* source) {
    auto it = std::find(list.begin(), list.end(), source);
    if (it != list.end()) list.erase(it);
}

// On at the first start; a stored value that is no boolean reads as on too and is stored soundly.
bool LoadSwitch(const char* key) {
    return PrefsSettings::GetBoolOrStore(key, true);
}
} // namespace

void AudioController::Awake() {
    audioController = this;
    // Every tap on a screen's button is answered, whichever panel it belongs to.
    Button::SetEveryClickListener([] { PlaySound(SoundClips::UiTap); });
    // The holder must exist before the first play call, because GetSource adds new sources to it.
    _holder = Object().GetScene().CreateObject("Audio Source Holder", &Object());
    // Room reserved up front, not a limit: the lists still grow beyond it.
    audioSources.reserve(16);
    activeSounds.reserve(16);
    activeMusic.reserve(4);
    LoadSettings();
}

void AudioController::OnDestroy() {
    // A fade must not outlive the source it turns down.
    for (AudioSource* s : audioSources)
        Tweens::Kill(s);
    // If another controller has run Awake since, the pointer and the click listener belong to that
    // one and must stay.
    if (audioController == this) {
        audioController = nullptr;
        Button::SetEveryClickListener(nullptr);
    }
}

void AudioController::LoadSettings() {
    _soundState = LoadSwitch(AUDIO_SETTING_SOUND);
    _musicState = LoadSwitch(AUDIO_SETTING_MUSIC);
}

void AudioController::SaveSettings() const {
    PrefsSettings::SetBool(AUDIO_SETTING_SOUND, _soundState);
    PrefsSettings::SetBool(AUDIO_SETTING_MUSIC, _musicState);
}

// Appends to Sounds and Musics without clearing them, so a second call would list every entry
// twice.
void AudioController::LoadAuthoredLists() {
    const std::string path = ContentFolder::File(CLIP_LIST_FILE);
    std::optional<std::string> text = Files::ReadText(path);
    nlohmann::json parsed = text ? JsonText::ParseOrDiscarded(*text) : nlohmann::json();
    // Missing text leaves a null value, so an absent file ends here just like one whose content is
    // not a JSON object.
    if (!parsed.is_object()) {
        Log::Info("[AudioController]: no readable clip list in " + path);
        return;
    }
    const nlohmann::json* doc = &parsed;
    auto load = [&](const char* list, const char* nameField, auto& out) {
        // A missing list reads as an empty array and loads nothing, without a log line.
        const nlohmann::json& entries = doc->value(list, nlohmann::json::array());
        if (!entries.is_array()) return;
        std::string problem;
        const size_t count = JsonText::Capped(entries.size(), MAX_CLIPS, &problem);
        if (!problem.empty()) Log::Info("[AudioController]: " + path + ": " + list + " " + problem);
        for (size_t i = 0; i < count; ++i) {
            const nlohmann::json& e = entries[i];
            // The object test must come first, because value() throws on JSON that is not an
            // object.
            if (!e.is_object() || !e.value(nameField, nlohmann::json()).is_string()) {
                Log::Info("[AudioController]: " + path + ": an entry of " + list + " has no " + nameField);
                continue;
            }
            const nlohmann::json& file = e.value("clip", nlohmann::json());
            // A "clip" of "tap.wav" loads "sounds/tap.wav". Without a string there, the entry is
            // kept with a null clip, and playing it logs the same line as an unknown name.
            auto clip =
                file.is_string() ? AudioClip::LoadContent("sounds/" + file.get<std::string>()) : nullptr;
            out.push_back({e[nameField].get<std::string>(), clip});
        }
    };
    load("sounds", "soundName", Sounds);
    load("musics", "musicName", Musics);
}

// Also false without a controller, so a caller cannot tell that from a switch that is off.
bool AudioController::SoundState() {
    return audioController && audioController->_soundState;
}

bool AudioController::MusicState() {
    return audioController && audioController->_musicState;
}

std::shared_ptr<AudioClip> AudioController::MusicClip(MusicClips clip) {
    return audioController ? audioController->FindMusicClip(clip) : nullptr;
}

// Returns the first source that is not playing, and grows the pool only when all are busy. Nothing
// marks the source as taken until it plays, so the caller must start it before asking for another.
AudioSource* AudioController::GetSource() {
    for (AudioSource* s : audioSources)
        if (!s->IsPlaying()) return s;
    AudioSource* created = _holder->AddComponent<AudioSource>();
    ApplyDefaults(created, AudioType::Sound);
    audioSources.push_back(created);
    return created;
}

void AudioController::ApplyDefaults(AudioSource* source, AudioType type) const {
    // A source handed out again must not keep the fade of the stream it played before.
    Tweens::Kill(source);
    source->SetLoop(type == AudioType::Music);
    // A switched-off kind still plays, but muted, so turning the switch on lets a running stream
    // be heard from where it is.
    source->SetMute(type == AudioType::Music ? !_musicState : !_soundState);
    source->SetClip(nullptr);
    source->SetVolume(1.0f);
    source->SetPitch(1.0f);
    source->spatialBlend = 0.0f;
    source->playOnAwake = false;
}

// The first entry with the name wins. Null means either no such entry or an entry without a clip.
std::shared_ptr<AudioClip> AudioController::FindSoundClip(SoundClips clip) const {
    const char* name = SoundClipsName(clip);
    for (const Sound& s : Sounds)
        if (s.soundName == name) return s.clip;
    return nullptr;
}

std::shared_ptr<AudioClip> AudioController::FindMusicClip(MusicClips clip) const {
    const char* name = MusicClipsName(clip);
    for (const Music& m : Musics)
        if (m.musicName == name) return m.clip;
    return nullptr;
}

// A look-up that finds no entry is treated as an entry without a clip: logged, and the play goes on silently.
AudioSource* AudioController::PrepareSound(SoundClips clip, float volumePercentage, float pitch) {
    std::shared_ptr<AudioClip> found = FindSoundClip(clip);
    if (!found) Log::Info(CLIP_IS_NULL);
    AudioSource* source = GetSource();
    // A finished music source handed out for a sound is no longer music: the music switch must not mute it.
    Remove(activeMusic, source);
    ApplyDefaults(source, AudioType::Sound);
    source->SetClip(std::move(found));
    // Set after ApplyDefaults, which puts volume and pitch back to 1; a factor of 0.5 gives volume
    // 0.5.
    source->SetVolume(1.0f * volumePercentage);
    source->SetPitch(pitch);
    return source;
}

AudioSource* AudioController::PrepareMusic(MusicClips clip, float volumePercentage, float pitch) {
    std::shared_ptr<AudioClip> found = FindMusicClip(clip);
    if (!found) Log::Info(CLIP_IS_NULL);
    AudioSource* source = GetSource();
    // A finished sound stays listed as a sound; once it plays music, ReleaseSounds must not stop it.
    Remove(activeSounds, source);
    ApplyDefaults(source, AudioType::Music);
    source->SetClip(std::move(found));
    source->SetVolume(1.0f * volumePercentage);
    source->SetPitch(pitch);
    return source;
}

void AudioController::PlaySound(SoundClips clip, float volumePercentage, float pitch) {
    if (!audioController) return;
    AudioSource* source = audioController->PrepareSound(clip, volumePercentage, pitch);
    source->Play();
    AddOnce(audioController->activeSounds, source);
}

// Does not stop music already playing: a busy source is never handed out, so a second call sounds
// on top of the first.
void AudioController::PlayMusic(MusicClips clip, float volumePercentage) {
    if (!audioController) return;
    AudioSource* source = audioController->PrepareMusic(clip, volumePercentage, 1.0f);
    source->Play();
    AddOnce(audioController->activeMusic, source);
}

// Like PlaySound, but hands back a case for stopping the stream or hearing of its end. The result
// is null without a controller, so check it before use.
std::shared_ptr<AudioCase> AudioController::PlaySmartSound(SoundClips clip, float volumePercentage,
                                                           float pitch) {
    if (!audioController) return nullptr;
    AudioSource* source = audioController->PrepareSound(clip, volumePercentage, pitch);
    auto audioCase = std::make_shared<AudioCase>(source->Clip(), source, AudioType::Sound);
    audioCase->Play();
    AddOnce(audioController->activeSounds, source);
    return audioCase;
}

std::shared_ptr<AudioCase> AudioController::PlaySmartMusic(MusicClips clip, float volumePercentage,
                                                           float pitch) {
    if (!audioController) return nullptr;
    AudioSource* source = audioController->PrepareMusic(clip, volumePercentage, pitch);
    auto audioCase = std::make_shared<AudioCase>(source->Clip(), source, AudioType::Music);
    audioCase->Play();
    AddOnce(audioController->activeMusic, source);
    return audioCase;
}

void AudioController::PlayRandomMusic() {
    if (!audioController || audioController->Musics.empty()) return;
    // Draws from the enum's members, not from Musics, so a member without an authored entry can
    // come up and then plays no clip.
    PlayMusic(Extensions::RandomEnumValue<MusicClips>(), 1.0f);
}

void AudioController::StopStream(const std::shared_ptr<AudioCase>& audioCase, float fadeTime) {
    if (!audioController || !audioCase) return;
    std::vector<AudioSource*>& list =
        audioCase->type == AudioType::Sound ? audioController->activeSounds : audioController->activeMusic;
    AudioSource* source = audioCase->source;
    // A source since reused for the other kind has left this list, so an old case cannot stop its
    // new stream.
    if (std::find(list.begin(), list.end(), source) == list.end()) return;
    // While it fades, the source stays in its active list, so the release and mute calls still
    // reach it.
    if (fadeTime != 0.0f) {
        // Removed by identity when the fade ends: the list may have changed in the meantime.
        TweenExtension::DOVolume(source, 0.0f, fadeTime, [&list, source] {
            // The captured list is a member of the controller; OnDestroy kills the fades of all
            // pooled sources before that member goes away.
            Remove(list, source);
            source->Stop();
        });
        return;
    }
    // Ends an earlier fade of this source, whose callback could otherwise stop a stream that
    // reuses it later.
    Tweens::Kill(source);
    source->Stop();
    source->SetClip(nullptr);
    Remove(list, source);
}

void AudioController::Release(std::vector<AudioSource*>& list) {
    // Counts down with the test before the decrement: two sources give indices 1 and 0, and an
    // empty list skips the loop without the unsigned index wrapping.
    for (size_t i = list.size(); i-- > 0;) {
        Tweens::Kill(list[i]);
        list[i]->Stop();
        list[i]->SetClip(nullptr);
    }
    list.clear();
}

void AudioController::ReleaseSounds() {
    if (audioController) Release(audioController->activeSounds);
}

void AudioController::ReleaseMusic() {
    if (audioController) Release(audioController->activeMusic);
}

// Reaches listed sources only; the others take their mute flag from the switch in ApplyDefaults
// when they are next handed out.
void AudioController::SetMute(std::vector<AudioSource*>& list, bool mute) {
    for (size_t i = list.size(); i-- > 0;)
        list[i]->SetMute(mute);
}

void AudioController::IsMuteSound(bool mute) {
    if (audioController) SetMute(audioController->activeSounds, mute);
}

void AudioController::IsMuteMusic(bool mute) {
    if (audioController) SetMute(audioController->activeMusic, mute);
}

void AudioController::TurnOnSound() {
    if (!audioController) return;
    // The switch is set before saving, since SaveSettings writes the members, and streams started
    // later read it too.
    audioController->_soundState = true;
    audioController->SaveSettings();
    IsMuteSound(false);
}

void AudioController::TurnOffSound() {
    if (!audioController) return;
    audioController->_soundState = false;
    audioController->SaveSettings();
    IsMuteSound(true);
}

void AudioController::TurnOnMusic() {
    if (!audioController) return;
    audioController->_musicState = true;
    audioController->SaveSettings();
    IsMuteMusic(false);
}

void AudioController::TurnOffMusic() {
    if (!audioController) return;
    audioController->_musicState = false;
    audioController->SaveSettings();
    IsMuteMusic(true);
}

// Without a controller SoundState is false, so this goes to TurnOnSound, which returns without
// doing anything.
void AudioController::OnOffSound() {
    if (SoundState())
        TurnOffSound();
    else
        TurnOnSound();
}

void AudioController::OnOffMusic() {
    if (MusicState())
        TurnOffMusic();
    else
        TurnOnMusic();
}

// Without a controller the routine is dropped unstarted and the caller gets an empty handle.
RoutineHandle AudioController::InvokeAudioCoroutine(Routine routine) {
    return audioController ? audioController->StartRoutine(std::move(routine)) : RoutineHandle{};
}

void AudioController::StopAudioCoroutine(RoutineHandle handle) {
    if (audioController) audioController->StopRoutine(handle);
}
