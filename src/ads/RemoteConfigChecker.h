#pragma once
// The check of content/remote_config.json, the remote-configuration defaults the desktop stand-in serves:
// an object of plain values, with the keys the game copies of the kind it reads them as.
class ContentChecker;

class RemoteConfigChecker {
public:
    static void CheckAll(ContentChecker& checker);
};
