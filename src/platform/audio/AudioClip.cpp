#include "platform/AudioClip.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/audio/WavReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>

namespace {
std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::optional<DecodedSound> DecodeVorbis(const std::string& bytes, std::string& error) {
    int channels = 0, frequency = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &frequency, &pcm);
    if (frames <= 0 || channels <= 0 || !pcm) {
        std::free(pcm);
        error = "not a readable OGG Vorbis stream";
        return std::nullopt;
    }
    DecodedSound sound;
    sound.frequency = frequency;
    sound.samples.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<float>(pcm[i * channels + c]) / 32768.0f;
        sound.samples[static_cast<size_t>(i)] = sum / static_cast<float>(channels);
    }
    std::free(pcm);
    return sound;
}
} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : _name(std::move(name)), _samples(std::move(samples)), _frequency(frequency > 0 ? frequency : 22050) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::optional<std::string> bytes = Files::ReadText(path);
    if (!bytes) {
        Log::Info("Audio clip " + path + " not found");
        return nullptr;
    }
    std::string error;
    std::optional<DecodedSound> sound =
        EndsWith(path, ".ogg") ? DecodeVorbis(*bytes, error) : WavReader::Decode(*bytes, error);
    if (!sound) {
        Log::Info("Audio clip " + path + " is unreadable: " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(NameOf(path), std::move(sound->samples), sound->frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadContent(const std::string& relative) {
    return Load(ContentFolder::File(relative));
}
