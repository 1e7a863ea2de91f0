#pragma once
// The checks of the UI's pictures and letters: the atlas index (content/ui/atlas.json) with every sprite
// inside the picture, the picture itself at the indexed size, and every font in content/fonts.
class ContentChecker;

class UiAssetChecker {
public:
    static void CheckAll(ContentChecker& checker);
};
