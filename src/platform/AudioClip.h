#pragma once
// A sound as mono 16-bit samples at its own rate, read from a content file (the shipped sounds are 16-bit:
// floats would hold them in twice the memory, the music alone 2.7 MiB instead of 1.35). A clip never
// changes after it is made, so the mixer thread may read it while the game runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency);
    // Samples already in 16-bit steps (a 16-bit file's, as stored).
    AudioClip(std::string name, std::vector<int16_t> pcm, int frequency);

    // Reads a WAV (PCM 8/16/24/32-bit or 32-bit float) or OGG Vorbis file; stereo is mixed down to mono.
    // Null, with one log line, when the file is missing, truncated or not a sound. Samples are held in
    // [-1, 1] (as 16-bit steps); ones that are not numbers become silence (one log line; their count in
    // *silenced).
    static std::shared_ptr<AudioClip> Load(const std::string& path, int* silenced = nullptr);
    // Load of a path inside the content folder ("sounds/Win.wav").
    static std::shared_ptr<AudioClip> LoadContent(const std::string& relative);

    const std::string& Name() const { return _name; }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(_pcm.size()) / static_cast<float>(_frequency); }
    // Samples per second.
    int Frequency() const { return _frequency; }
    int SampleCount() const { return static_cast<int>(_pcm.size()); }
    // The samples in 16-bit steps; a sample is Pcm()[i] * PCM_SCALE.
    const std::vector<int16_t>& Pcm() const { return _pcm; }
    static constexpr float PCM_SCALE = 1.0f / 32768.0f;
    // A copy of the samples as floats in [-1, 1] (for measuring, not for the mixer).
    std::vector<float> Samples() const;

private:
    std::string _name;
    std::vector<int16_t> _pcm;
    int _frequency;
};
