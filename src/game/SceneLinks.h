#pragma once
// The scene's well-known objects: the tags and names the game finds them by, and one look-up for each of
// the ones the game reaches from everywhere. Like every find, a look-up sees only active objects.

namespace gs {
class GameObject;
}
class AudioManager;
class CameraMovement;
class GameController;
class UIManager;

namespace links {

// Tags.
inline constexpr const char* kGameControllerTag = "GameController";
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kManagerNavesTag = "ManagerNaves";
inline constexpr const char* kGridTag = "PN";
inline constexpr const char* kBossTag = "Boss";
inline constexpr const char* kItemTag = "Item";
inline constexpr const char* kBombaTag = "Bomba";

// Names.
inline constexpr const char* kGameControllerName = "GameController";
inline constexpr const char* kScreenManagerName = "UI Manager";
inline constexpr const char* kCameraName = "Camera";
inline constexpr const char* kPlayerName = "Player";
inline constexpr const char* kCanvasName = "Canvas";
inline constexpr const char* kAudioManagerName = "AudioManager";
inline constexpr const char* kInPlayDisplayName = "Juego(Clone)";

// The game controller, found by its tag.
GameController* gameController();
// The game controller, found by its name (where the game has always looked it up so).
GameController* gameControllerByName();
// The screen manager's object, found by its name: for what is sent to it by message, and for the game
// services on its first child.
gs::GameObject* screenManagerObject();
// The screen manager on it.
UIManager* screenManager();
// The camera's object, found by its name; its parent is the rig.
gs::GameObject* cameraObject();
// The movement on the camera, which turns and carries the rig.
CameraMovement* cameraRig();
// The music and sound player, on the object named "AudioManager".
AudioManager* audioManager();
// The ship in play, found by its tag, or none (between a death and the revival).
gs::GameObject* playerShip();

}  // namespace links
