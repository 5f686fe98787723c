#pragma once
// Input as gameplay reads it: the four virtual axes, the back key and this frame's pointer events.

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace gs {

// The two on-screen sticks (and what stands in for them on a desktop).
enum class VirtualStick { Move = 0, Aim = 1 };

enum class PointerPhase { Down, Drag, Up };

// Keys that edit a text field rather than steer.
enum class EditKey { Backspace, Enter };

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

// The keys that move the ship (WASD and the arrows both feed them).
enum class MoveKey { Left = 0, Right = 1, Down = 2, Up = 3 };

// The in-play display's three item slots, pressed by keys 1, 2 and 3 or by a controller's X, Y and A.
constexpr int kItemSlots = 3;

// Answers whether a screen point lies on a button, where the mouse must not aim (the UI system installs
// it).
using AimShield = std::function<bool(glm::vec2 screenPos)>;

// How fast the keyboard's smoothed axes move toward the keys' target, in units a second. Reversing
// snaps to 0 first, so a turn-around does not coast through the old direction.
constexpr float kKeyAxisRate = 3.0f;
// Controller sticks read 0 inside this radius, and rescale from its edge to 1 beyond it.
constexpr float kControllerDeadZone = 0.2f;

// The game's input state. Axes: "Horizontal" and "Vertical" (the move stick), "Mouse X" and "Mouse Y"
// (the aim stick). For each stick the first of these that has something wins: the autopilot while it
// samples; the on-screen stick while it is off centre; a controller's stick outside its dead zone; then
// the keyboard (move) or the mouse relative to the aim origin (aim). Only the keyboard is smoothed, so
// every other source gives getAxis and getAxisRaw the same value.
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
    // Fingers (pointer ids from 1) down now, counted from the pointer events pushed.
    static int fingersDown();

    // The item keys: a press arriving before a frame is that frame's, gone the frame after. Key repeats
    // are not presses.
    static void pressItemSlot(int slot);
    static bool itemSlotPressed(int slot);

    // Typed text of this frame (UTF-8) and the editing keys, for a focused text field.
    static void pushText(const std::string& utf8);
    static void pushEditKey(EditKey key);
    static const std::string& typedText();
    static const std::vector<EditKey>& editKeys();

    // The autopilot slot: while a source is installed and samples, it drives both sticks.
    static void setSource(InputSource* source);
    static InputSource* source();

    // --- What the platform layer feeds in (SDL events, or tests).
    static void setMoveKey(MoveKey key, bool down);
    // Lets go of every key (the window lost focus, so their releases will never come).
    static void releaseKeys();
    // A controller stick, y up, each axis in [-1, 1]; the dead zone is applied here.
    static void setControllerStick(VirtualStick stick, glm::vec2 value);
    // The mouse moved to this screen position (origin bottom left). While no finger is down it takes the
    // aim, until a finger or a controller's aim stick takes it back. Over a button (the aim shield says
    // which points) it neither aims nor takes the aim: the aim stays where it was, so pressing a button
    // with the mouse does not swing the ship. A finger that goes down on a button does not aim either.
    static void setMousePosition(glm::vec2 screenPos);
    static glm::vec2 mousePosition();
    // Where the mouse aims from: the player ship sets its screen position each frame (the screen's
    // centre until then).
    static void setAimOrigin(glm::vec2 screenPos);

    // Who answers for the buttons: one shield at a time, the last installed; clearing with another owner
    // than the installer's does nothing. Reset keeps it (it belongs to the UI, not to the held input).
    static void setAimShield(const void* owner, AimShield shield);
    static void clearAimShield(const void* owner);

    // Forgets every held value (tests, and a new scene).
    static void reset();
};

// Runs input at the start of each frame (pointer events, autopilot, key smoothing by unscaled time) and
// keeps the back key's step rule. Add one to each world.
class InputSystem : public EngineSystem {
  public:
    int order() const override { return SystemOrder::Input; }
    void input(World& world) override;
    void physicsStepBegin(World& world) override;
    void physicsStep(World& world) override;
    void endFrame(World& world) override;
};

}  // namespace gs
