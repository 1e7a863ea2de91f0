/*
 * Turns the optional settings file of the data folder into a settings struct. Load starts from the
 * struct's defaults, parses the text once and passes each known key through ReadNumber, so a bad
 * entry costs only that entry.
 */
#include "platform/local/LocalAdSettings.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Both bounds are accepted values. An absent key leaves the target untouched without a log line.
void ReadNumber(const nlohmann::json& object, const char* key, double& target, double lo, double hi) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
        Log::Info(std::string("ad_network.json: \"") + key + "\" is not a number in range; default kept");
        return;
    }
    target = it->get<double>();
}

} // namespace

LocalAdSettings LocalAdSettings::Load() {
    LocalAdSettings settings;
    const std::string path = DataFolder::File(FILE_NAME);
    std::string problem;
    auto text = Files::ReadOwn(path, &problem);
    if (!text) {
        if (Files::Exists(path)) Log::Info("Ad network settings " + path + " " + problem + "; defaults kept");
        return settings;
    }
    nlohmann::json parsed = JsonText::ParseOrDiscarded(*text);
    if (!parsed.is_object()) {
        Log::Info("Ad network settings " + path + " are not a JSON object; defaults kept");
        return settings;
    }
    ReadNumber(parsed, "load_seconds", settings.loadSeconds, 0.0, 3600.0);
    ReadNumber(parsed, "fill_rate", settings.fillRate, 0.0, 1.0);
    ReadNumber(parsed, "reward_seconds", settings.rewardSeconds, 0.0, 3600.0);
    ReadNumber(parsed, "revenue_min", settings.revenueMin, 0.0, 1000.0);
    ReadNumber(parsed, "revenue_max", settings.revenueMax, 0.0, 1000.0);
    // The seed goes through a double, which holds every 32-bit integer exactly; a fraction is cut
    // off, so 7.9 becomes 7.
    double seed = settings.seed;
    ReadNumber(parsed, "seed", seed, 0.0, 4294967295.0);
    settings.seed = static_cast<uint32_t>(seed);
    // Keeps the range ordered: a file that sets only revenue_min to 0.05 lifts the default maximum
    // of 0.02 to 0.05.
    settings.revenueMax = std::max(settings.revenueMax, settings.revenueMin);
    return settings;
}
