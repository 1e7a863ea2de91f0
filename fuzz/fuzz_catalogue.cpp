// The level catalogue: the game's whole catalogue load (the levels it names are mostly missing here),
// then the checker's check of it.
#include "FuzzFolders.h"
#include "game/ContentChecker.h"
#include "level/LevelCatalogue.h"
#include "level/LevelChecker.h"
#include "platform/DataFolder.h"
#include "world/MapSO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteContent(LevelCatalogue::FILE_NAME, data, size);
    MapSO map = MapSO::LoadFromContent();
    ContentChecker checker(ContentFolder::Path());
    LevelChecker::CheckAll(checker);
    return 0;
}
