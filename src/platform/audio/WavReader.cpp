/*
 * Turns the bytes of a WAV file into one channel of sound. Decode walks the chunks until it has
 * the format and the data, lets Supported refuse what cannot be read, and then takes one of three
 * ways: 16-bit mono kept as integers, 16-bit mono scaled to floats, or other layouts read by
 * SampleAt and averaged over their channels. Float input is passed through Sanitise at the end.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// Each byte goes through uint8_t because char may be signed, and 0xFF would otherwise fill the
// higher bits with ones. The caller makes sure that four bytes are there.
uint32_t Read32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t Read16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Zero channels is how Decode tells that no format has been read.
struct Format {
    int tag = 0; // 1 PCM, 3 float
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

float SampleAt(const std::string& b, size_t at, const Format& f) {
    switch (f.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes about
        // 0.992.
        return (static_cast<float>(static_cast<uint8_t>(b[at])) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<int16_t>(Read16(b, at))) / 32768.0f;
    case 24: {
        uint32_t raw = static_cast<uint32_t>(Read16(b, at)) |
                       static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16;
        // Shifting the 24 bits to the top puts their sign bit where int32_t has its own: 0x800000
        // becomes 0x80000000, which is -1.
        return static_cast<float>(static_cast<int32_t>(raw << 8)) / 2147483648.0f;
    }
    default: {
        uint32_t raw = Read32(b, at);
        if (f.tag == 3) {
            float v;
            std::memcpy(&v, &raw, sizeof v);
            return v;
        }
        return static_cast<float>(static_cast<int32_t>(raw)) / 2147483648.0f;
    }
    }
}

// Passing this check also means a frame has at least one byte, which the division in Decode relies
// on.
bool Supported(const Format& f, std::string& error) {
    // 0xFFFE (extensible) carries ordinary PCM or float in the files that tools write.
    bool pcm =
        (f.tag == 1 || f.tag == 0xFFFE) && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool flt = f.tag == 3 && f.bits == 32;
    if (!pcm && !flt)
        error = "unsupported sample format";
    else if (f.channels < 1 || f.channels > 8)
        error = "bad channel count";
    else if (f.frequency < 1000 || f.frequency > 384000)
        error = "bad sample rate";
    else
        return true;
    return false;
}
} // namespace

std::optional<DecodedSound> WavReader::Decode(const std::string& b, std::string& error, bool keepPcm16) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Format format;
    size_t dataAt = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Read32(b, at + 4);
        const size_t body = at + 8;
        // A format chunk that is too short or cut off is passed over like an unknown one.
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= b.size()) {
            format = {Read16(b, body), Read16(b, body + 2), static_cast<int>(Read32(b, body + 4)),
                      Read16(b, body + 14)};
        } else if (b.compare(at, 4, "data") == 0) {
            dataAt = body;
            // A file cut short keeps the samples that arrived.
            dataSize = std::min<size_t>(size, b.size() - body);
            // The walk ends at the first data chunk, so the format has to come before it.
            break;
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one more that its
        // size does not count.
        at = body + size + (size & 1);
    }
    if (format.channels == 0)
        error = "no format chunk";
    else if (dataAt == 0)
        error = "no data chunk";
    // The error text doubles as the failure flag, so the caller must pass it in empty.
    if (!error.empty() || !Supported(format, error)) return std::nullopt;
    const size_t frameBytes = static_cast<size_t>(format.channels) * (format.bits / 8);
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
    const size_t frames = dataSize / frameBytes;
    if (frames == 0) {
        error = "no samples";
        return std::nullopt;
    }
    DecodedSound sound;
    sound.frequency = format.frequency;
    const bool pcm16 = format.channels == 1 && format.bits == 16 && format.tag != 3;
    const auto* bytes = reinterpret_cast<const uint8_t*>(b.data() + dataAt);
    auto pcmAt = [bytes](size_t i) { return static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8); };
    if (pcm16 && keepPcm16) {
        sound.pcm.resize(frames);
        for (size_t i = 0; i < frames; ++i)
            sound.pcm[i] = pcmAt(i);
        return sound;
    }
    sound.samples.resize(frames);
    if (pcm16) {
        // What the game's sounds are: one pass, the same numbers as the general loop below.
        for (size_t i = 0; i < frames; ++i)
            sound.samples[i] = static_cast<float>(pcmAt(i)) / 32768.0f;
    } else {
        for (size_t i = 0; i < frames; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < format.channels; ++c)
                sum += SampleAt(b, dataAt + i * frameBytes + c * (format.bits / 8), format);
            // The average, unlike a plain sum, cannot grow louder than the loudest channel.
            sound.samples[i] = sum / static_cast<float>(format.channels);
        }
    }
    // Whole-number samples are numbers within [-1, 1) already; only float samples can be anything.
    if (format.tag == 3) sound.Sanitise();
    return sound;
}

void DecodedSound::Sanitise() {
    for (float& s : samples) {
        // Infinities become silence too, where a clamp would turn them into full-scale clicks.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++silenced;
        } else {
            s = std::clamp(s, -1.0f, 1.0f);
        }
    }
}
