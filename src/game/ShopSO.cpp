/*
 * Restores the shop's skins to their starting state and replaces them from a content file, where
 * the new list is taken whole or not at all.
 */
#include "game/ShopSO.h"

#include "game/JsonFields.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

void ShopSO::ResetData() {
    for (Skin& skin : ListOfSkin)
        skin.isUnlock = false;
    // The guard matters because front() on an empty list is undefined.
    if (!ListOfSkin.empty()) ListOfSkin.front().isUnlock = true;
}

bool ShopSO::LoadAuthored(const std::string& path) {
    std::optional<std::string> text = Files::ReadText(path);
    std::optional<Json> json = text ? JsonFields::Parse(*text) : std::nullopt;
    const Json* list = json ? JsonFields::GetArray(*json, "listOfSkin") : nullptr;
    std::vector<Skin> skins;
    // An empty list is refused like a missing one, so a successful load leaves at least one skin.
    bool sound = list && !list->empty();
    std::string problem;
    const size_t count = list ? JsonText::Capped(list->size(), MAX_SKINS, &problem) : 0;
    if (!problem.empty()) Log::Info("Content " + path + ": listOfSkin " + problem);
    for (size_t i = 0; sound && i < count; ++i) {
        const Json& e = (*list)[i];
        Skin skin;
        // The first bad field ends the loop; the half-read skin lands only in the local list,
        // which is then dropped.
        sound = JsonFields::GetString(e, "imagePreview", skin.imagePreview) &&
                JsonFields::GetString(e, "texture", skin.texture) &&
                JsonFields::GetInt(e, "idSkin", skin.idSkin) &&
                JsonFields::GetBool(e, "isUnlock", skin.isUnlock);
        skins.push_back(skin);
    }
    if (!sound) {
        Log::Info("Content " + path + " is missing or not a skin list; the shop keeps its skins");
        return false;
    }
    ListOfSkin = std::move(skins);
    return true;
}
