#include "platform/app/Application.h"

namespace gs {

namespace {
bool g_quit = false;
}  // namespace

void Application::quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}

}  // namespace gs
