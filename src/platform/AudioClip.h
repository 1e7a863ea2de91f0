#pragma once
// A sound as mono float samples at its own rate, read from a content file. A clip never changes after it
// is made, so the mixer thread may read it while the game runs.
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency);

    // Reads a WAV (PCM 8/16/24/32-bit or 32-bit float) or OGG Vorbis file; stereo is mixed down to mono.
    // Null, with one log line, when the file is missing, truncated or not a sound. Samples are held in
    // [-1, 1]; ones that are not numbers become silence (one log line; their count in *silenced).
    static std::shared_ptr<AudioClip> Load(const std::string& path, int* silenced = nullptr);
    // Load of a path inside the content folder ("sounds/Win.wav").
    static std::shared_ptr<AudioClip> LoadContent(const std::string& relative);

    const std::string& Name() const { return _name; }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(_samples.size()) / static_cast<float>(_frequency); }
    // Samples per second.
    int Frequency() const { return _frequency; }
    int SampleCount() const { return static_cast<int>(_samples.size()); }
    const std::vector<float>& Samples() const { return _samples; }

private:
    std::string _name;
    std::vector<float> _samples;
    int _frequency;
};
