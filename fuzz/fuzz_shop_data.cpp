// SHOP_DATA.json as a player's device may hold it: read as the game reads it at start.
#include "FuzzFolders.h"
#include "game/GameController.h"
#include "game/PrefsSettings.h"
#include "game/SavedRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteData(std::string(GameController::FILE_SHOP_DATA) + ".json", data, size);
    PrefsSettings::LoadJson<GameController::ShopData>(GameController::FILE_SHOP_DATA);
    return 0;
}
