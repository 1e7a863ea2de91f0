#pragma once
// The remote's skin textures, painted from the colours authored per texture name in
// content/data/RemoteSkins.json. One image serves the whole remote: its left half dresses the body and
// its right half the button caps (the meshes' texture coordinates pick their half).
#include "platform/Math.h"
#include "platform/Texture.h"

#include <memory>
#include <string>

class RemoteSkins {
public:
    static constexpr const char* FILE = "data/RemoteSkins.json";

    // The texture of that name, painted once and kept; none (logged) when the name is not authored.
    static std::shared_ptr<Texture> TextureFor(const std::string& name);
    // Texture coordinates of the two halves: u in [U_BODY_MIN, U_BODY_MAX] for the body.
    static constexpr float U_BODY_MIN = 0.03f;
    static constexpr float U_BODY_MAX = 0.47f;
    static constexpr float U_BUTTON_MIN = 0.53f;
    static constexpr float U_BUTTON_MAX = 0.97f;
    // Drops the kept textures (tests that change the content folder).
    static void Forget();
};
