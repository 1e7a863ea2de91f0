#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>
#include <vector>

class WavWriter {
public:
    // Samples in [-1, 1]; false (and a message on standard error) when the file cannot be written.
    static bool WriteMono16(const std::string& path, const std::vector<float>& samples, int sampleRate);
};
