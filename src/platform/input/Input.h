#pragma once
// Input as gameplay reads it: the four virtual axes, the back key and this frame's pointer events.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace gs {

// The two on-screen sticks (and what stands in for them on a desktop).
enum class VirtualStick { Move = 0, Aim = 1 };

enum class PointerPhase { Down, Drag, Up };

// One finger or the mouse: id 0 is the mouse, fingers count from 1. Positions are screen pixels with the
// origin at the bottom left, y up.
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0, 0};
};

// Something that plays the ship instead of a person (the autopilot), asked once a frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills the two sticks for this frame; return false to leave the person's input in charge.
    virtual bool sample(glm::vec2& move, glm::vec2& aim) = 0;
};

// The game's input state. Axes: "Horizontal" and "Vertical" (the move stick), "Mouse X" and "Mouse Y" (the
// aim stick).
struct Input {
    static float getAxis(std::string_view axis);
    static float getAxisRaw(std::string_view axis);

    // On-screen sticks write their value here whenever it changes; (0, 0) when released.
    static void setStick(VirtualStick stick, glm::vec2 value);

    // The back key (Escape, the device back key). A press is held until the next physics step, and every
    // reader in that one step sees it; a reader outside physics steps sees it once.
    static void pressBack();
    static bool backPressed();

    // Pointer events of this frame, in arrival order; the UI reads them after the frame updates.
    static void pushPointer(const PointerEvent& e);
    static const std::vector<PointerEvent>& pointerEvents();

    // The autopilot slot: while a source is installed and samples, it drives both sticks.
    static void setSource(InputSource* source);
    static InputSource* source();

    // Forgets every held value (tests, and a new scene).
    static void reset();
};

// Runs input at the start of each frame and keeps the back key's step rule. Add one to each world.
class InputSystem : public EngineSystem {
public:
    int order() const override { return SystemOrder::Input; }
    void input(World& world) override;
    void physicsStepBegin(World& world) override;
    void physicsStep(World& world) override;
    void endFrame(World& world) override;
};

}  // namespace gs
