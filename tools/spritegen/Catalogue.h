#pragma once
// Every sprite of the UI atlas: its name, pixel size, sliced borders and how it is painted.
#include "Painter.h"

#include <functional>
#include <string>
#include <vector>

struct SpriteRecipe {
    std::string name;
    int width;
    int height;
    glm::vec4 border{0.0f}; // left, bottom, right, top
    std::function<void(Painter&)> paint;
};

// The look shared by every sprite.
namespace Style {
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);
glm::vec4 Shade(glm::vec4 c, float k); // k < 1 darker, > 1 lighter (towards white)
extern const glm::vec4 INK;            // the dark outline of icons and text art
extern const glm::vec4 WHITE;
// A white icon with a dark outline and a soft drop shadow, the way icons sit on buttons.
void Icon(Painter& p, const Shape& shape, float outline = 0.07f);
// A coloured emblem: body in a gradient, dark outline, shadow.
void Emblem(Painter& p, const Shape& shape, glm::vec4 color, float outline = 0.06f);
} // namespace Style

void AddFrames(std::vector<SpriteRecipe>& out);   // buttons, panels, bars, outlines
void AddIcons(std::vector<SpriteRecipe>& out);    // white icons for buttons
void AddEmblems(std::vector<SpriteRecipe>& out);  // coins, stars, skills, pointers, confetti, progress
void AddTitle(std::vector<SpriteRecipe>& out, const std::string& fontPath);
void AddSwitches(std::vector<SpriteRecipe>& out);  // the settings' on and off switches
// The remote in every skin of the shop, from the content folder's skin list and colours.
void AddSkinPreviews(std::vector<SpriteRecipe>& out, const std::string& contentDir);
