/*
 * Keeps the quit request and the headless mode in two plain process-wide flags, without locks,
 * which hold until set again.
 */
#include "platform/app/Application.h"

namespace gs {

namespace {
bool g_quit = false;
bool g_headless = true;
}  // namespace

void Application::quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
void Application::clearQuitRequest() {
    g_quit = false;
}
bool Application::isHeadless() {
    return g_headless;
}
void Application::setHeadless(bool headless) {
    g_headless = headless;
}

}  // namespace gs
