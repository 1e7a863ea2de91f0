// PNG pictures: the header checks and stb_image's decode behind them, from bytes and from a file.
#include "FuzzFolders.h"
#include "platform/Texture.h"
#include "platform/render/ImageIo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string problem;
    ImageIo::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size), width, height, rgba, &problem);
    Texture::Load(FuzzFolders::WriteContent("fuzz.png", data, size));
    return 0;
}
