#pragma once
// zapwell --check-content [--content-dir DIR]: checks every content file; exit code 0 when all is sound.
#include "app/AppOptions.h"

class ContentChecker;

// Every check of the game's content, in order. Each part that authors content adds its line here.
void AddContentChecks(ContentChecker& checker);
int RunContentCheck(const AppOptions& options);
