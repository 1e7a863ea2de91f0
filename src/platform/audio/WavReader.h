#pragma once
// Decodes RIFF WAV bytes into mono float samples.
#include <optional>
#include <string>
#include <vector>

struct DecodedSound {
    std::vector<float> samples; // mono, in [-1, 1]
    int frequency = 0;
};

class WavReader {
public:
    // None, with the reason in error, for anything that is not a whole PCM or float WAV.
    static std::optional<DecodedSound> Decode(const std::string& bytes, std::string& error);
};
