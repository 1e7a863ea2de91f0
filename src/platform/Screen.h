#pragma once
// The size of the picture in pixels (the drawable, which on a high-DPI display is larger than the window).
// 540x960 when headless unless set.
class Screen {
public:
    static int Width();
    static int Height();
    // Drawable pixels per window point (1 without high DPI).
    static float PixelRatio();
    // The backend sets the size each frame; tests set it to try other phones.
    static void SetSize(int width, int height, float pixelRatio = 1.0f);
};
