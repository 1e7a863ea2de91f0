// remote_config_cache.json, the values the last launch fetched and activated.
#include "FuzzFolders.h"
#include "platform/local/LocalRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteData(LocalRemoteConfig::CACHE_FILE_NAME, data, size);
    LocalRemoteConfig config;
    for (const char* key : {"ads_interval", "resume_ads", "rating_popup"})
        config.GetValue(key).LongValue();
    config.Info();
    return 0;
}
