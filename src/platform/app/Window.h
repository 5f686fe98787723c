#pragma once
// The game's window and its GL context (or an offscreen one when there is no display).

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace gs {

class World;

// Which OpenGL the context speaks: the desktop's 3.3 core profile, or OpenGL ES 3.0 as phones have it.
enum class GlApi { Core, Es };

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool offscreen = false;  // SDL's offscreen driver: an EGL context with no display
    GlApi gl = GlApi::Core;
};

// Owns SDL's video side and one GL context, OpenGL 3.3 core or OpenGL ES 3.0.
class Window {
  public:
    // The window, or null with the reason in `error`.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending event to the input code and turns focus, minimise and background changes into
    // application pauses. False once the window has been asked to close.
    bool pumpEvents(World& world);
    glm::ivec2 drawableSize() const;
    // Shows the frame drawn, first taking up the application's vertical-sync count if it changed.
    void swap();
    // Hides the window and keeps it (and its GL context) until the process ends.
    static void keepUntilExit(std::unique_ptr<Window> window);
    bool offscreen() const { return offscreen_; }
    // Makes this window's context the one GL calls go to, for a program holding more than one.
    void makeCurrent();

    // True when a desktop display is there to open a window on.
    static bool displayAvailable();

  private:
    Window() = default;
    void setPaused(World& world, bool paused);
    void applySwapInterval();

    ::SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool paused_ = false;
    int swapInterval_ = -1;  // last asked of the driver; an offscreen window never asks
    bool hasFocus_ = true, minimised_ = false, background_ = false;
};

}  // namespace gs
