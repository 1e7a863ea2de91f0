#pragma once
// The content check of the remote: the skins it can be asked to wear, the skills its buttons stand for,
// its clips, the gift box's closing event and the tutorial's hints.
class ContentChecker;

class RemoteChecker {
public:
    static void CheckAll(ContentChecker& checker);
};
