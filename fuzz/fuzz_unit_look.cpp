// A monster look file, as the game reads it and as the checker checks the looks folder.
#include "FuzzFolders.h"
#include "game/ContentChecker.h"
#include "platform/DataFolder.h"
#include "platform/JsonText.h"
#include "units/UnitLook.h"
#include "units/UnitLookChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFolders::Init();
    FuzzFolders::WriteContent("units/blob.json", data, size);
    const nlohmann::json json = JsonText::ParseOrDiscarded(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ContentProblem> problems;
    UnitLook::FromJson("blob", json, problems);
    ContentChecker checker(ContentFolder::Path());
    UnitLookChecker::CheckAll(checker);
    return 0;
}
