#pragma once
// What the game may ask of the application that runs it.

namespace gs {

// Application-wide requests from game code (the quit button, the device back key on the main menu).
struct Application {
    static void quit();
    static bool quitRequested();
};

}  // namespace gs
