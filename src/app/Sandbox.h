#pragma once
// A showcase of the 3D layer (--sandbox): a walled floor, capsules walking to the camera, particles and
// the remote's beam, to look at and to measure.
#include "app/AppOptions.h"

class Scene;

// Fills the scene with the showcase; its button logs "Sandbox: button tapped" when tapped.
void BuildSandbox(Scene& scene);
int RunSandbox(const AppOptions& options);
