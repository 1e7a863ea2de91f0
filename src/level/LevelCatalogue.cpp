#include "level/LevelCatalogue.h"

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
        return catalogue;
    }
    const auto& levels = json["levels"];
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& item = levels[i];
        std::string field = "levels[" + std::to_string(i) + "]";
        if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() ||
            !item.contains("file") || !item["file"].is_string()) {
            problems.push_back({field, "must be {\"id\": whole number, \"file\": file name}"});
            continue;
        }
        catalogue.levels.push_back({item["id"].get<int>(), item["file"].get<std::string>()});
    }
    catalogue.amountOfLevel = static_cast<int>(catalogue.levels.size());
    if (json.contains("amountOfLevel")) {
        if (json["amountOfLevel"].is_number_integer())
            catalogue.amountOfLevel = json["amountOfLevel"].get<int>();
        else
            problems.push_back({"amountOfLevel", "must be a whole number"});
    }
    return catalogue;
}
