#pragma once
// A bare world that hears pointers, with one canvas on a 1280 x 720 screen: widgets as a player's finger
// meets them.

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "support/WorldFixture.h"

namespace gs::test {

class CanvasTest : public WorldTest {
  protected:
    CanvasTest() {
        Input::reset();
        world->system<InputSystem>();
        Screen::width = 1280, Screen::height = 720;
        canvas = make("Canvas")->addComponent<Canvas>();
    }
    // A test may change the screen's shape; the next one starts from the usual size.
    ~CanvasTest() override {
        Input::reset();
        Screen::width = 1280, Screen::height = 720;
    }
    // A pointer event at a canvas point (centre origin), delivered in the next frame.
    void pointer(int id, PointerPhase phase, glm::vec2 canvasPoint) {
        Input::pushPointer({id, phase, canvas->canvasToScreen(canvasPoint)});
    }

    Canvas* canvas = nullptr;
};

}  // namespace gs::test
