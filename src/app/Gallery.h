#pragma once
#include "app/AppOptions.h"

// zapwell --gallery: every unit body in every state, side by side on shelves, for a look at a glance.
int RunGallery(const AppOptions& options);
