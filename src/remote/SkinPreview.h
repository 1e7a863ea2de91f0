#pragma once
// The shop's picture of the remote in one skin: the remote RemoteBuilder builds, dressed in the skin's
// texture and drawn face-on by a small software rasteriser, so a preview and the remote in the hand
// come from the same model and the same colours. spritegen paints the previews into the UI atlas with
// this; a test draws them again and compares them with the atlas.
#include <cstdint>
#include <string>
#include <vector>

class Scene;

class SkinPreview {
public:
    // The size the previews are painted at: canvas units of the shop's skin buttons, so 1:1 on a
    // 1080-pixel-wide phone.
    static constexpr int WIDTH = 220;
    static constexpr int HEIGHT = 330;

    // Straight-alpha RGBA8, top row first, on a transparent ground. textureName: a texture of
    // content/data/RemoteSkins.json; an unknown one draws the remote undressed (white), logged once.
    // Builds the remote in scene and destroys it again.
    static std::vector<uint8_t> Render(Scene& scene, const std::string& textureName, int width = WIDTH,
                                       int height = HEIGHT);
};
