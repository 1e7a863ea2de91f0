/*
 * Loads a sound file into a clip of 16-bit samples and reports failure as a log line and a null
 * pointer. Load reads the whole file, picks the OGG or WAV decoder by the path's ending, and hands
 * the decoded sound to one of two constructors, depending on whether it holds 16-bit or float
 * samples. The float constructor rounds its input to 16 bits, so a finished clip has a single
 * storage format, which Samples turns back into floats on request.
 */
#include "platform/AudioClip.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/audio/VorbisHeaders.h"
#include "platform/audio/WavReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
// The folder part goes first, so a dot in a folder name is not taken for the extension:
// "ui.v2/door.open.ogg" gives "door.open".
std::string NameOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// The length check comes first because the subtraction would wrap for a shorter string. Case
// matters, so ".OGG" does not match ".ogg".
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A stream's header can ask for any amount of memory, and a small file can unpack into hours of samples:
// the decoder works inside a fixed buffer, and the clip stops at MAX_VORBIS_SECONDS.
constexpr int VORBIS_WORK_BYTES = 4 << 20;
constexpr int MAX_VORBIS_SECONDS = 600;

// The error text is set up front so that every early return carries it; only success clears it.
std::optional<DecodedSound> DecodeVorbis(const std::string& bytes, std::string& error) {
    error = "not a readable OGG Vorbis stream";
    if (!VorbisHeaders::CommentsFit(bytes)) return std::nullopt;
    // The decoder allocates inside this buffer and reads straight from bytes, so both must outlive
    // it.
    std::unique_ptr<char[]> work(new char[VORBIS_WORK_BYTES]);
    stb_vorbis_alloc alloc{work.get(), VORBIS_WORK_BYTES};
    int openError = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &openError, &alloc);
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    DecodedSound sound;
    sound.frequency = static_cast<int>(info.sample_rate);
    if (info.channels <= 0 || sound.frequency < 1000 || sound.frequency > 192000) {
        stb_vorbis_close(vorbis);
        return std::nullopt;
    }
    const size_t maxFrames = static_cast<size_t>(sound.frequency) * MAX_VORBIS_SECONDS;
    int channels = 0;
    float** outputs = nullptr;
    int frames = 0;
    while (sound.samples.size() < maxFrames &&
           (frames = stb_vorbis_get_frame_float(vorbis, &channels, &outputs)) > 0) {
        // The limit is checked again here because one decoded frame holds many samples and can
        // cross it midway.
        for (int i = 0; i < frames && sound.samples.size() < maxFrames; ++i) {
            float sum = 0.0f;
            // Channels are averaged, not just summed, so the mono result stays within their range:
            // 0.5 and 0.1 give 0.3.
            for (int c = 0; c < channels; ++c)
                sum += outputs[c][i];
            sound.samples.push_back(channels > 0 ? sum / static_cast<float>(channels) : 0.0f);
        }
    }
    stb_vorbis_close(vorbis);
    if (sound.samples.empty()) return std::nullopt;
    sound.Sanitise();
    error.clear();
    return sound;
}
} // namespace

// A rate of 0 would make AudioMixer's step 0 and hold the voice on one sample, hence the fallback.
AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int frequency)
    : _name(std::move(name)), _pcm(std::move(pcm)), _frequency(frequency > 0 ? frequency : 22050) {}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : _name(std::move(name)), _frequency(frequency > 0 ? frequency : 22050) {
    // A 16-bit source comes back to the same steps it was read from, so it plays exactly as read.
    _pcm.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Only NaN differs from itself; it becomes silence before rounding, which has no defined
        // result for it.
        const float s = samples[i] == samples[i] ? samples[i] : 0.0f;
        // 0.5 becomes 16384 and -1.0 becomes -32768, but 1.0 gives 32768, one too many for 16
        // bits, so it is clamped to 32767.
        _pcm[i] = static_cast<int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L));
    }
}

std::vector<float> AudioClip::Samples() const {
    std::vector<float> out(_pcm.size());
    for (size_t i = 0; i < _pcm.size(); ++i)
        out[i] = static_cast<float>(_pcm[i]) * PCM_SCALE;
    return out;
}

// silenced may be null, and is left untouched when loading fails.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, int* silenced) {
    std::optional<std::string> bytes = Files::ReadText(path);
    if (!bytes) {
        Log::Info("Audio clip " + path + " not found");
        return nullptr;
    }
    std::string error;
    std::optional<DecodedSound> sound =
        EndsWith(path, ".ogg") ? DecodeVorbis(*bytes, error) : WavReader::Decode(*bytes, error, true);
    if (!sound) {
        Log::Info("Audio clip " + path + " is unreadable: " + error);
        return nullptr;
    }
    if (silenced) *silenced = sound->silenced;
    if (sound->silenced > 0)
        Log::Info("Audio clip " + path + ": " + std::to_string(sound->silenced) +
                  " samples that are not numbers play as silence");
    // Samples that are already 16-bit are moved in without a trip through float.
    if (!sound->pcm.empty()) return std::make_shared<AudioClip>(NameOf(path), std::move(sound->pcm), sound->frequency);
    return std::make_shared<AudioClip>(NameOf(path), std::move(sound->samples), sound->frequency);
}

std::shared_ptr<AudioClip> AudioClip::LoadContent(const std::string& relative) {
    return Load(ContentFolder::File(relative));
}
