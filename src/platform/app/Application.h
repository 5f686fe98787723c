#pragma once
// What the game may ask of the application that runs it.

namespace gs {

// Application-wide requests from game code (the quit button, the device back key on the main menu).
struct Application {
    static void quit();
    static bool quitRequested();
    // How many display refreshes a window's frame waits for before it shows (0: none, so a late frame is
    // not held back a whole refresh). The runner's own cap of 60 frames a second holds either way.
    static int vSyncCount();
    static void setVSyncCount(int count);
};

}  // namespace gs
