#pragma once
// Decodes RIFF WAV bytes into mono float samples.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedSound {
    std::vector<float> samples; // mono, in [-1, 1]
    std::vector<int16_t> pcm;   // a 16-bit mono source's samples as read, when asked for (samples stay empty)
    int frequency = 0;
    int silenced = 0; // float samples that were not numbers (NaN, infinite) and now hold silence

    // Holds every sample in [-1, 1] and silences the ones that are not numbers, counting them.
    void Sanitise();
};

class WavReader {
public:
    // None, with the reason in error, for anything that is not a whole PCM or float WAV. With keepPcm16 a
    // 16-bit mono file's samples come back in pcm as they are stored, with no round trip through floats.
    static std::optional<DecodedSound> Decode(const std::string& bytes, std::string& error, bool keepPcm16 = false);
};
