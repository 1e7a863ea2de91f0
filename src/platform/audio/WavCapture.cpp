/*
 * Streams float samples into a WAV file. Open writes a header with zero sizes, Append adds samples
 * behind it and counts frames, and Close goes back to write the header again with the final sizes.
 * A non-null _file is what marks a capture as running.
 */
#include "platform/audio/WavCapture.h"

#include "platform/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {
// A RIFF file counts its bytes in 32 bits.
constexpr long long MAX_DATA_BYTES = 0xFFFFFFFFll - 64;

// Writes the lowest bytes first, as WAV wants, whatever the machine's own order; bytes may be 4 at
// most.
void Put(std::FILE* f, uint32_t v, int bytes) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, static_cast<size_t>(bytes), f);
}
} // namespace

WavCapture::~WavCapture() {
    Close();
}

bool WavCapture::Open(const std::string& path, int frequency, int channels) {
    // An earlier capture must be finished before its path and frame count, which Close still uses,
    // are replaced.
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        Log::Info("Audio capture: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    _path = path;
    _frequency = frequency;
    _channels = channels;
    _frames = 0;
    WriteHeader();
    return true;
}

void WavCapture::WriteHeader() {
    const uint32_t block = static_cast<uint32_t>(_channels) * 4;
    // Fits in 32 bits because Append stops short of the limit, which also leaves room for the 36
    // added below.
    const uint32_t dataBytes = static_cast<uint32_t>(_frames * block);
    // The header is 44 bytes, so after Open the file stands exactly where the first samples
    // belong.
    std::fseek(_file, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, _file);
    Put(_file, 36 + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, _file);
    Put(_file, 16, 4);
    Put(_file, 3, 2); // IEEE float
    Put(_file, static_cast<uint32_t>(_channels), 2);
    Put(_file, static_cast<uint32_t>(_frequency), 4);
    Put(_file, static_cast<uint32_t>(_frequency) * block, 4);
    Put(_file, block, 2);
    Put(_file, 32, 2);
    std::fwrite("data", 1, 4, _file);
    Put(_file, dataBytes, 4);
}

void WavCapture::Append(const float* samples, int frames) {
    if (!_file || frames <= 0) return;
    const long long bytes = static_cast<long long>(frames) * _channels * 4;
    // Tested before writing: a block that would pass the limit is dropped whole, and the file is
    // closed with a header for what it holds.
    if ((_frames * _channels * 4) + bytes > MAX_DATA_BYTES) {
        Log::Info("Audio capture: " + _path + " is full (4 GiB); the rest is not captured");
        Close();
        return;
    }
    // The platforms the game runs on are little-endian, as WAV is.
    std::fwrite(samples, sizeof(float), static_cast<size_t>(frames) * static_cast<size_t>(_channels), _file);
    _frames += frames;
}

void WavCapture::Close() {
    if (!_file) return;
    WriteHeader();
    const bool ok = std::fflush(_file) == 0;
    std::fclose(_file);
    _file = nullptr;
    if (!ok) Log::Info("Audio capture: writing " + _path + " failed");
}
