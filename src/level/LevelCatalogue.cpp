/*
 * Builds a catalogue from parsed JSON, keeping the usable parts and adding a problem for each
 * faulty one. A catalogue comes back even from bad input, so a caller has to look at the problems
 * to tell a faulty file from a short one.
 */
#include "level/LevelCatalogue.h"

#include "platform/JsonText.h"

#include <optional>

LevelCatalogue LevelCatalogue::FromJson(const nlohmann::json& json, std::vector<ContentProblem>& problems) {
    LevelCatalogue catalogue;
    if (!json.is_object()) {
        problems.push_back({"(file)", "must be a JSON object"});
        return catalogue;
    }
    if (json.contains("arena")) {
        if (json["arena"].is_string())
            catalogue.arena = json["arena"].get<std::string>();
        else
            problems.push_back({"arena", "must be a file name"});
    } else {
        problems.push_back({"arena", "is missing"});
    }
    if (!json.contains("levels") || !json["levels"].is_array()) {
        problems.push_back({"levels", "must be a list of {\"id\", \"file\"}"});
        // Leaves before amountOfLevel is looked at, so it stays 0 here even when the file gives
        // one.
        return catalogue;
    }
    const auto& levels = json["levels"];
    size_t count = levels.size();
    if (count > MAX_ENTRIES) {
        problems.push_back({"levels", "has " + std::to_string(count) + " entries, more than " +
                                          std::to_string(MAX_ENTRIES) + ": only the first are read"});
        count = MAX_ENTRIES;
    }
    for (size_t i = 0; i < count; ++i) {
        const auto& item = levels[i];
        std::string field = "levels[" + std::to_string(i) + "]";
        std::optional<int> id = item.is_object() && item.contains("id")
                                    ? JsonText::WholeWithin(item["id"], 1, MAX_LEVEL_ID)
                                    : std::nullopt;
        if (!id || !item.contains("file") || !item["file"].is_string()) {
            problems.push_back({field, "must be {\"id\": whole number from 1, \"file\": file name}"});
            // A bad entry is dropped and the later ones move up: if levels[1] is bad, levels[2] of
            // the file becomes the second entry kept.
            continue;
        }
        catalogue.levels.push_back({*id, item["file"].get<std::string>()});
    }
    // The number of entries kept is the default, and a valid amount in the file replaces it: three
    // entries with an amount of 5 give 5, while a malformed amount is reported and leaves 3.
    catalogue.amountOfLevel = static_cast<int>(catalogue.levels.size());
    if (json.contains("amountOfLevel")) {
        if (auto amount = JsonText::WholeWithin(json["amountOfLevel"], 0, MAX_LEVEL_ID))
            catalogue.amountOfLevel = *amount;
        else
            problems.push_back({"amountOfLevel", "must be a whole number"});
    }
    return catalogue;
}
