#pragma once
// A browser may take the page's WebGL context away at any time (a phone does when it switches apps) and give
// a fresh one back later. Does nothing outside the browser.
class BrowserGraphics {
public:
    // While the context is lost the game stands still; when it is back every GPU object is built again
    // (a new GlContext generation) and play goes on where it stood.
    static void FollowContextLoss();
};
