#pragma once
// Clips and WAV bytes made in memory for the audio tests.
#include "platform/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// seconds of a constant level at 22050 Hz, so mixed output is easy to read.
inline std::shared_ptr<AudioClip> FlatClip(float seconds, float level = 0.5f) {
    return std::make_shared<AudioClip>(
        "flat", std::vector<float>(static_cast<size_t>(seconds * 22050), level), 22050);
}

struct WavShape {
    int tag = 1; // 1 PCM, 3 float
    int channels = 1;
    int bits = 16;
    int frequency = 22050;
};

// A RIFF WAV whose data chunk holds the given raw bytes.
inline std::string WavBytes(const WavShape& shape, const std::string& data, bool withFormat = true) {
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint32_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
    const int block = shape.channels * shape.bits / 8;
    std::string fmt = "fmt " + u32(16) + u16(static_cast<uint32_t>(shape.tag)) +
                      u16(static_cast<uint32_t>(shape.channels)) + u32(static_cast<uint32_t>(shape.frequency)) +
                      u32(static_cast<uint32_t>(shape.frequency * block)) + u16(static_cast<uint32_t>(block)) +
                      u16(static_cast<uint32_t>(shape.bits));
    std::string list = "LIST" + u32(4) + "INFO"; // an unknown chunk the reader must step over
    std::string body =
        "WAVE" + list + (withFormat ? fmt : "") + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}
