// WAV clips: the decoder on its own, then the clip load from a file.
#include "FuzzFolders.h"
#include "platform/AudioClip.h"
#include "platform/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    std::string error;
    WavReader::Decode(std::string(reinterpret_cast<const char*>(data), size), error);
    AudioClip::Load(FuzzFolders::WriteContent("sounds/fuzz.wav", data, size));
    return 0;
}
