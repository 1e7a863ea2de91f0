#pragma once
// Writes what the mixer outputs to a 32-bit float WAV as it goes; the header's sizes are filled in when
// the capture closes. A capture that cannot be written logs one line and takes nothing more.
#include <cstdio>
#include <string>

class WavCapture {
public:
    WavCapture() = default;
    ~WavCapture();
    WavCapture(const WavCapture&) = delete;
    WavCapture& operator=(const WavCapture&) = delete;

    bool Open(const std::string& path, int frequency, int channels);
    bool IsOpen() const { return _file != nullptr; }
    // Interleaved frames * channels samples.
    void Append(const float* samples, int frames);
    void Close();
    long long FramesWritten() const { return _frames; }

private:
    void WriteHeader();

    std::FILE* _file = nullptr;
    std::string _path;
    int _frequency = 0;
    int _channels = 0;
    long long _frames = 0;
};
