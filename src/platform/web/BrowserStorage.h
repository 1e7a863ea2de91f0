#pragma once
// In the browser the data folder is a file system in memory that IndexedDB keeps across reloads (the page
// mounts and loads it before the game starts).
class BrowserStorage {
public:
    // After a committed write: copies the data folder's changes to IndexedDB in one transaction, so a reload
    // or a closed tab leaves the old or the new file whole. Does nothing outside the browser.
    static void Persist();
};
