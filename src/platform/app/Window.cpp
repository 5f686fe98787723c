#include "platform/app/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/sdl/SdlInput.h"

namespace gs {

bool Window::displayAvailable() {
    // Either display system will do; a variable that is set but empty counts as missing.
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
    if (o.offscreen) {
        // Must be chosen before SDL starts its video side.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    configureSdlInputHints();  // a finger must not also arrive as the mouse
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!o.offscreen) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    const bool es = o.gl == GlApi::Es;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!o.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen && !o.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = o.offscreen;
    w->window_ = SDL_CreateWindow("Gridstorm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = SDL_GetError();
        return nullptr;
    }
    w->makeCurrent();
    w->applySwapInterval();
    return w;
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video side stays up until the process ends: shutting it down unloads the GL driver, and a
    // later window in the same process (the tests open several) would load it all again.
}

void Window::setPaused(World& world, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world.applicationPause(paused);
}

bool Window::pumpEvents(World& world) {
    // A close request does not end the loop: the rest of the queue is still handled, and only this
    // call reports it.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handleSdlInputEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                background_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        hasFocus_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        hasFocus_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised_ = false;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
        // One pause notice per change, however many events said it.
        setPaused(world, !hasFocus_ || minimised_ || background_);
    }
    return open;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // At least 1 each way, so an aspect ratio worked out from the size never divides by zero.
    return {std::max(1, w), std::max(1, h)};
}

namespace {
// A raw pointer on purpose: no destructor runs at exit to tear down the context.
Window* g_kept = nullptr;
}

void Window::keepUntilExit(std::unique_ptr<Window> window) {
    // Only the first window is kept; a later one is destroyed when the parameter goes out of
    // scope.
    if (!window || g_kept) return;
    SDL_HideWindow(window->window_);
    g_kept = window.release();
}

void Window::applySwapInterval() {
    // An offscreen context shows nothing, so there is no refresh to wait for.
    const int wanted = Application::vSyncCount();
    if (offscreen_ || wanted == swapInterval_) return;
    // Asked once per change: a driver that refuses keeps its own interval, and saying so every frame helps
    // no one.
    if (SDL_GL_SetSwapInterval(wanted) != 0)
        log(cat("The display driver keeps its own swap interval (", SDL_GetError(), ")"));
    swapInterval_ = wanted;
}

void Window::swap() {
    if (offscreen_) return;
    applySwapInterval();
    SDL_GL_SwapWindow(window_);
}

}  // namespace gs
