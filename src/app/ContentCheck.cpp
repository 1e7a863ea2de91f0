/*
 * Gathers the checkers of the separate content areas into one list, runs them over a single
 * content folder, and turns the outcome into printed lines and an exit code.
 */
#include "app/ContentCheck.h"

#include "ads/RemoteConfigChecker.h"
#include "game/ContentChecker.h"
#include "level/LevelChecker.h"
#include "platform/DataFolder.h"
#include "remote/RemoteChecker.h"
#include "screens/UiAssetChecker.h"
#include "services/SoundChecker.h"
#include "units/UnitLookChecker.h"

#include <cstdio>

void AddContentChecks(ContentChecker& checker) {
    checker.Add("levels", &LevelChecker::CheckAll);
    checker.Add("units", &UnitLookChecker::CheckAll);
    checker.Add("remote", &RemoteChecker::CheckAll);
    checker.Add("sounds", &SoundChecker::CheckAll);
    checker.Add("ui", &UiAssetChecker::CheckAll);
    checker.Add("remote config", &RemoteConfigChecker::CheckAll);
}

int RunContentCheck(const AppOptions& options) {
    // Has to come before the checker is built, which takes its folder from ContentFolder::Path().
    ContentFolder::Init(options.contentDir);
    ContentChecker checker(ContentFolder::Path());
    AddContentChecks(checker);
    bool ok = checker.Run();
    // Errors go to stderr, one per line, ahead of the summary: a failed run with two errors prints
    // two "content:" lines, then a count of 2 faults.
    for (const auto& error : checker.Errors())
        std::fprintf(stderr, "content: %s\n", error.c_str());
    if (ok)
        std::printf("content check passed: %d files in %s\n", checker.FilesRead(),
                    checker.ContentDir().c_str());
    else
        std::fprintf(stderr, "content check failed: %zu faults in %s\n", checker.Errors().size(),
                     checker.ContentDir().c_str());
    return ok ? 0 : 1;
}
