#pragma once
// Builds the button tutorial from content/remote/tutorial.json: one hint (a hand and a line) per entry,
// each naming a button of the remote and the level that introduces it.
#include "remote/TutorialFile.h"

#include <cstddef>
#include <string>

class PlayerController;
class RemoteController;
class Scene;
class TutorialPanel;

class TutorialBuilder {
public:
    static constexpr const char* FILE = TutorialFile::FILE;
    static constexpr size_t MAX_HINTS = TutorialFile::MAX_HINTS;
    static constexpr int SORT_ORDER = 150; // over the play screen, under the screen covers

    // The panel on a canvas of its own; a hint that names no button of the remote is logged and left out.
    static TutorialPanel* Build(Scene& scene, RemoteController* remote);
    // The same for the remote the player holds (a panel without hints when it holds none).
    static TutorialPanel* Build(Scene& scene, PlayerController* player);
};
