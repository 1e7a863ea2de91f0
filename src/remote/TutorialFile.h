#pragma once
// Where the button tutorial's hints are authored and how many of them are read: the tutorial's builder
// (screens/TutorialBuilder.h) and the remote's content check read the same file the same way.
#include <cstddef>

struct TutorialFile {
    static constexpr const char* FILE = "remote/tutorial.json";
    // Far beyond the first levels' few hints: the rest of a longer list is not read.
    static constexpr size_t MAX_HINTS = 64;
};
