// audiocheck: the figures of a sound file, for a capture of the game's output or a folder of clips.
//   audiocheck FILE.wav                       clipped samples, loudness over time, share of silence
//   audiocheck FILE.wav --waveform OUT.png FROM TO   also draws the samples from FROM to TO seconds
//   audiocheck --clips DIR                    peak, DC offset and loudness of every WAV in DIR
#include "CaptureReport.h"
#include "WaveformPicture.h"

#include "platform/AudioClip.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: audiocheck FILE.wav [--waveform OUT.png FROM TO] | audiocheck --clips DIR\n");
    return 2;
}

// A capture runs to many minutes: read whole, past the game's own size limit for content files.
std::shared_ptr<AudioClip> ReadCapture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    std::optional<DecodedSound> sound = WavReader::Decode(bytes.str(), error);
    if (!sound) {
        std::fprintf(stderr, "audiocheck: %s: %s\n", path.c_str(), in ? error.c_str() : "cannot read");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::filesystem::path(path).filename().string(),
                                       std::move(sound->samples), sound->frequency);
}

int ReportClips(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::printf("%-14s %7s %9s %8s %8s\n", "clip", "seconds", "peak dBFS", "DC %", "LUFS");
    for (const auto& path : files) {
        auto clip = AudioClip::Load(path.string());
        if (!clip) continue;
        const LoudnessFigures f = Loudness::Measure(clip->Samples(), clip->Frequency());
        std::printf("%-14s %7.2f %9.2f %8.2f %8.2f\n", clip->Name().c_str(), clip->Length(),
                    Loudness::ToDecibels(f.peak), 100.0f * f.dcOffset, f.loudest);
    }
    return files.empty() ? 1 : 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string first = argv[1];
    if (first == "--clips") return argc == 3 ? ReportClips(argv[2]) : Usage();
    auto capture = ReadCapture(first);
    if (!capture) return 1;
    CaptureReport::Print(*capture);
    if (argc == 6 && std::string(argv[2]) == "--waveform")
        return WaveformPicture::Write(*capture, std::atof(argv[4]), std::atof(argv[5]), argv[3]) ? 0 : 1;
    return argc == 2 ? 0 : Usage();
}
