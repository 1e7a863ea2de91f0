#pragma once
// Draws the unit faces into textures when the looks load: one expression per state, big shapes and thick
// outlines so that a face still says its state when a phone shows the unit a thumb wide.
#include "platform/Texture.h"

#include <memory>
#include <string>
#include <vector>

class FaceArt {
public:
    static constexpr int SIZE = 256;

    // The names of the expressions that Draw knows.
    static const std::vector<std::string>& Styles();
    static bool Knows(const std::string& style);
    // A transparent texture with the expression drawn on it; none for a style it does not know.
    static std::shared_ptr<Texture> Draw(const std::string& style);
};
