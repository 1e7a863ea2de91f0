#pragma once
// The UI showcase (--ui-sample): one panel with a button, a filled bar, a text label and an input field.
#include "app/AppOptions.h"

class GameObject;
class Scene;

// Builds the sample's canvas. Its widgets are named "Panel", "Title", "Label", "Bar", "BarFill",
// "Input", "Button" and "Radial"; a click fills the bar a step and counts on the label, a submitted
// number shows on the label.
GameObject* BuildUiSample(Scene& scene);

// Runs the sample in a window (or headless) until closed or --frames have passed.
int RunUiSample(const AppOptions& options);
