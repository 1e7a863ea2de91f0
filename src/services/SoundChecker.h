#pragma once
// The checks of content/sounds: sounds.json lists every sound and music loop the game plays, each entry
// names a clip inside content/sounds, and every clip decodes.
class ContentChecker;

class SoundChecker {
public:
    static void CheckAll(ContentChecker& checker);
};
