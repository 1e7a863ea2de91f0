#pragma once
// Decodes RIFF WAV bytes into mono float samples.
#include <optional>
#include <string>
#include <vector>

struct DecodedSound {
    std::vector<float> samples; // mono, in [-1, 1]
    int frequency = 0;
    int silenced = 0; // float samples that were not numbers (NaN, infinite) and now hold silence

    // Holds every sample in [-1, 1] and silences the ones that are not numbers, counting them.
    void Sanitise();
};

class WavReader {
public:
    // None, with the reason in error, for anything that is not a whole PCM or float WAV.
    static std::optional<DecodedSound> Decode(const std::string& bytes, std::string& error);
};
