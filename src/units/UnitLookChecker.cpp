/*
 * Checks in two passes: first that the fallback look of each variant has a file, then that each
 * file found is readable and parses without problems. The names gathered at the start serve both
 * passes, so a summon can be checked before the summoned look's own file has been read.
 */
#include "units/UnitLookChecker.h"

#include "game/ContentChecker.h"
#include "units/UnitLook.h"
#include "units/UnitLooks.h"

#include <set>
#include <string>

void UnitLookChecker::CheckAll(ContentChecker& checker) {
    const std::set<std::string> names = checker.Stems("units", ".json");
    for (const char* variant : {"ground", "fly", "speaker", "summoner", "boss"}) {
        // DefaultLook has no branch for "ground" and answers "blob", so that round looks for
        // units/blob.json.
        std::string look = UnitLooks::DefaultLook(variant);
        if (!names.count(look))
            checker.Error("units/" + look + ".json", "",
                          std::string("is missing: the ") + variant + " units' own look");
    }
    for (const std::string& name : names) {
        const std::string file = "units/" + name + ".json";
        if (!checker.FileExists(file)) {
            checker.Error(file, "", "is not directly in content/units, where the game looks for it");
            continue;
        }
        auto json = checker.ReadJson(file);
        if (!json) continue;
        std::vector<ContentProblem> problems;
        UnitLook look = UnitLook::FromJson(name, *json, problems);
        for (const ContentProblem& p : problems)
            checker.Error(file, p.field, p.message);
        if (!look.summonUnit.empty() && !names.count(look.summonUnit))
            checker.Error(file, "summon.unit", "names no unit look: \"" + look.summonUnit + "\"");
    }
}
