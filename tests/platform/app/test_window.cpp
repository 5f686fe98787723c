// The window's events as the game hears them: focus and minimise pause it, closing quits.

#include <SDL.h>

#include "support/RenderFixture.h"

namespace gs::test {

class PauseProbe : public Component {
    GS_COMPONENT(PauseProbe, Component)
  public:
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};
GS_METHODS(PauseProbe)

namespace {

void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

class WindowEvents : public GlRenderTest {};

TEST_F(WindowEvents, FocusLossAndMinimisePauseOnceAndCloseEndsTheRun) {
    auto* probe = world->createObject("probe")->addComponent<PauseProbe>();
    Window& w = *sharedWindow();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still paused: no second notice
    EXPECT_TRUE(w.pumpEvents(*world));
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // focus is still away
    EXPECT_TRUE(w.pumpEvents(*world));
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(w.pumpEvents(*world));
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(w.pumpEvents(*world));
}

}  // namespace
}  // namespace gs::test
