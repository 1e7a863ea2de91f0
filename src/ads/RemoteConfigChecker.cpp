/*
 * Validates the optional remote configuration file in two passes, first the kind of every value
 * and then stricter rules for keys the game reads, and goes on after a bad entry so one run can
 * report several.
 */
#include "ads/RemoteConfigChecker.h"

#include "ads/DataRemoteFirebase.h"
#include "game/ContentChecker.h"
#include "platform/JsonText.h"

#include <cstdint>
#include <string>

namespace {
const char* CONFIG_FILE = "remote_config.json";
} // namespace

void RemoteConfigChecker::CheckAll(ContentChecker& checker) {
    if (!checker.FileExists(CONFIG_FILE)) return; // optional: without it the SDK's static values serve
    auto doc = checker.ReadJson(CONFIG_FILE);
    if (!doc) return;
    if (!doc->is_object()) return checker.Error(CONFIG_FILE, "(file)", "must be a JSON object");
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (!it->is_number() && !it->is_boolean() && !it->is_string())
            checker.Error(CONFIG_FILE, it.key(), "must be a number, true or false, or a text");
    // A value such as 2.5 passes the loop above but is reported here. A missing key is accepted.
    for (const char* key : {DataRemoteFirebase::ADS_TIME_INTERVAL, DataRemoteFirebase::RATING_POPUP_CHECK,
                            DataRemoteFirebase::RATING_POPUP_LEVEL}) {
        auto it = doc->find(key);
        if (it != doc->end() && !JsonText::WholeWithin(*it, INT32_MIN, INT32_MAX))
            checker.Error(CONFIG_FILE, key, "must be a whole number");
    }
    auto resume = doc->find(DataRemoteFirebase::ADS_RESUME_CHECK);
    // A number such as 1 passes the general loop, yet this key takes true or false and nothing
    // else.
    if (resume != doc->end() && !resume->is_boolean()) checker.Error(CONFIG_FILE, DataRemoteFirebase::ADS_RESUME_CHECK, "must be true or false");
}
