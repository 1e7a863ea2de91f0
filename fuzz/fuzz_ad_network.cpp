// ad_network.json, the local ad network's settings.
#include "FuzzFolders.h"
#include "platform/local/LocalAdNetwork.h"

// The settings file must be in place before Load; the network is then built from the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteData(LocalAdSettings::FILE_NAME, data, size);
    LocalAdNetwork network(LocalAdSettings::Load());
    return 0;
}
