/*
 * Holds the quit request and the vsync count in file-wide variables; nothing here lowers the quit
 * flag once raised.
 */
#include "platform/app/Application.h"

#include <algorithm>

namespace gs {

namespace {
bool g_quit = false;
int g_vSyncCount = 1;
}  // namespace

void Application::quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
int Application::vSyncCount() {
    return g_vSyncCount;
}
void Application::setVSyncCount(int count) {
    g_vSyncCount = std::max(0, count);
}

}  // namespace gs
