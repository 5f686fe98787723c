#pragma once
// The only way enemy ships enter play: the creation queue, the formations and the arena's inner points.

#include <glm/glm.hpp>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class poolCreator;
class AudioManager;
namespace gs {
class InputField;
}

// Left on a wall the enemy manager has moved to its inner point. The scene's walls outlive the manager, a
// copy made at every level start: a wall found where it was put stays there, or each level would draw it
// further in.
class InnerWallPoint : public gs::Component {
    GS_COMPONENT(InnerWallPoint, gs::Component)
  public:
    glm::vec3 point{0, 0, 0};
};

// Lives on the enemy manager object ("ManagerNaves"): measures the arena's walls, queues creation requests,
// lays out each request's formation and takes its ships from their pools one every 0.03 s.
class CreatorManager : public gs::Component {
    GS_COMPONENT(CreatorManager, gs::Component)
  public:
    // One creation request, as the spawn directors and bosses make them.
    struct CreacionNave {
        int Id = 1;          // ship type 1 to 5
        int Cantidad = 1;    // number of ships, at least 1
        int Posiciones = 1;  // formation number 1 to 10
        int Radio = 0;
        glm::vec3 PuntoCentral{0, 0, 0};
        int ParametroDireccion = 0;
        CreacionNave() = default;
        CreacionNave(int id, int cantidad, int posiciones, int radio, glm::vec3 puntoCentral,
                     int parametroDireccion)
            : Id(id),
              Cantidad(cantidad),
              Posiciones(posiciones),
              Radio(radio),
              PuntoCentral(puntoCentral),
              ParametroDireccion(parametroDireccion) {}
    };

    gs::Ref<AudioManager> audioManager;
    // Pool holders: index 0 to 4 the ship types 1 to 5, index 5 the gem pickups.
    std::vector<gs::Ref<gs::GameObject>> navesInvasoras;
    gs::Ref<gs::GameObject> Player;
    // The wall objects, in the order Left, Right, Up, Down.
    std::vector<gs::Ref<gs::GameObject>> Wall;
    glm::vec3 PosicionCenter{0, 0, 0};
    // The working numbers of the last formation laid out.
    std::vector<std::variant<int, float>> idParameter;
    // Inner wall points: 0 Left (low x), 1 Right (high x), 2 Up (high z), 3 Down (low z).
    std::vector<glm::vec3> wallPosition;
    std::vector<glm::vec3> posicionNaves;
    std::vector<int> ParametroDireccionRojas;
    std::vector<CreacionNave> ListaParametroEnCola;
    bool enCola = false;
    int modoTime = 0;
    int cantidadCostado = 20;
    int idNaves = 8;
    int Radio = 3;
    // Distance from the walls and spacing, as the last formation that set them left them.
    float offsetFromWall = 50;
    float offsetPosition = 100;
    float TiempoDeEspera = 0.03f;
    int shipsCreated = 0;  // ships this manager has put into play

    // Checks one creation request and queues it; the queue starts working when it was empty.
    void CrearNave(int id, int cantidad, int Posiciones, int radio, glm::vec3 PuntoCentral,
                   int parametroDireccion);
    // Active copies per pool holder: 0 to 4 the ship types, 5 the gems.
    std::vector<int> CantidadDeNaves() const;
    // True when no pool holder (gems included) has an active copy.
    bool isNotActiveNave() const;
    // The wall object of "Left", "Right", "Up" or "Down"; none for any other text.
    gs::GameObject* WallPosition(std::string_view s) const;
    std::vector<glm::vec3>& wallPosition_Send() { return wallPosition; }
    void ActiveCoin(gs::GameObject* g);
    // A destroyed ship's drop: with Perlas, 1 to 3 gems launched around it; with audio, the explosion sound.
    void NaveCaida(gs::Transform& nave, bool Perlas, bool audio);

    // Test entry points: a request of each type in formation idNaves around the centre.
    void PruebaRojo();
    void PruebaVerde();
    void PruebaAzul();
    void PruebaRosado();
    void PruebaCeleste();
    // The test creators' formation from a typed number; an empty field reads 9.
    void CambiarIdNaves(gs::InputField* g);

    // Whether ship i of the request being created has a place to enter play.
    bool hasPlace(int i) const;
    // Places ship i of type `id` at its layout position (kept inside the inner wall rectangle) and hands it
    // to its type's movement.
    void sendParameterNave(int i, int id, gs::GameObject* g);

    // How far inside each wall the inner points sit, and the rectangle a ship is kept within.
    static constexpr float kWallInset = 5;
    static constexpr float kReachX = 180, kReachZ = 80;

    // Fills posicionNaves (and, for formations 3, 8, 9 and 10, the side codes) for a request of `cantidad`
    // ships in formation `id`, around PosicionCenter with radius Radio, by that formation's layout
    // (enemies/Formations.h) drawing from the game's random source.
    void CreatePosition(int id, int cantidad, int parametroDireccion);

  protected:
    void start() override;

  private:
    poolCreator* pool(size_t k) const;
    void measureWalls();
    gs::Sequence queuePump();
    gs::Sequence creationRun(int id, int cantidad);
};
