/*
 * Once a frame LateFrame moves the registered sources on, copies their state into a table of
 * voices and commits that table to the mixer. The mix then leaves through a device that pulls from
 * the mixer or, during a capture, through RenderFrame, which mixes the frame's share itself. A
 * source's voice number is its index into the table.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

AudioSystem::AudioSystem(bool openDevice) {
    _sources.reserve(64);
    _voices.reserve(64);
    _freeVoices.reserve(64);
    if (openDevice) OpenDevice();
}

void AudioSystem::OpenDevice() {
    if (!_device && !_capture.IsOpen()) _device = std::make_unique<SdlAudioDevice>(_mixer);
}

bool AudioSystem::StartCapture(const std::string& path) {
    // The device goes first, so its audio thread is no longer pulling from the mixer when the
    // format changes.
    _device.reset();
    _mixer.SetFormat(CAPTURE_FREQUENCY, 1);
    _frameSamples.reserve(CAPTURE_FREQUENCY / 10);
    if (!_capture.Open(path, CAPTURE_FREQUENCY, 1)) return false;
    Log::Info("Audio capture: " + path);
    return true;
}

void AudioSystem::RenderFrame(double seconds) {
    // Counted from the start in whole frames of output, so rounding never drifts the capture off the clock.
    _renderedSeconds += seconds;
    const long long target = static_cast<long long>(std::llround(_renderedSeconds * CAPTURE_FREQUENCY));
    // Two frames of 0.00001 s give targets of 0.48 and 0.96, rounded to 0 and 1: the first writes
    // nothing and the second writes one sample.
    const int frames = static_cast<int>(std::max(0ll, target - _renderedFrames));
    if (frames == 0) return;
    if (_frameSamples.size() < static_cast<size_t>(frames)) _frameSamples.resize(static_cast<size_t>(frames));
    _mixer.Mix(_frameSamples.data(), frames);
    _capture.Append(_frameSamples.data(), frames);
    _renderedFrames = target;
}

AudioSystem::~AudioSystem() {
    // The device stops before the sources are let go. A source that outlives the system finds a
    // null pointer and skips Unregister.
    _device.reset();
    for (AudioSource* s : _sources)
        s->_system = nullptr;
}

bool AudioSystem::HasDevice() const {
    return _device && _device->IsOpen();
}

void AudioSystem::LeaveDeviceToTheSystem() {
    if (_device) _device->LeaveToTheSystem();
}

void AudioSystem::Register(AudioSource* source) {
    if (_freeVoices.empty()) {
        source->_voice = static_cast<int>(_voices.size());
        _voices.emplace_back();
    } else {
        source->_voice = _freeVoices.back();
        _freeVoices.pop_back();
    }
    source->_system = this;
    _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    auto it = std::find(_sources.begin(), _sources.end(), source);
    if (it == _sources.end()) return;
    _sources.erase(it);
    // The entry stays in the table so that other voice numbers keep their meaning; it is committed
    // as not playing until Register hands it out again.
    VoiceSettings& freed = _voices[static_cast<size_t>(source->_voice)];
    freed.playing = false;
    freed.clip.reset();
    _freeVoices.push_back(source->_voice);
    source->_system = nullptr;
    source->_voice = -1;
}

void AudioSystem::LateFrame() {
    const double dt = Time::UnscaledDeltaTime();
    for (AudioSource* s : _sources) {
        s->Advance(dt);
        VoiceSettings& v = _voices[static_cast<size_t>(s->_voice)];
        if (v.clip != s->_clip) v.clip = s->_clip;
        v.gain = s->_mute ? 0.0f : s->_volume;
        v.pitch = s->_pitch;
        v.loop = s->_loop;
        v.playing = s->_playing;
        // The serial changes on Play and on a seek, so a start time is passed on for those and not
        // for ordinary progress.
        if (v.serial != s->_serial) {
            v.serial = s->_serial;
            v.startTime = s->_time;
        }
    }
    _mixer.Commit(_voices);
    if (_capture.IsOpen()) RenderFrame(dt);
}

std::unique_ptr<EngineSystem> AudioOutput::Create(bool openDevice) {
    return std::make_unique<AudioSystem>(openDevice);
}
