#include "platform/app/Application.h"

#include <algorithm>

namespace gs {

namespace {
bool g_quit = false;
bool g_headless = true;
int g_vSyncCount = 1;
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
int Application::vSyncCount() {
    return g_vSyncCount;
}
void Application::setVSyncCount(int count) {
    g_vSyncCount = std::max(0, count);
}

}  // namespace gs
