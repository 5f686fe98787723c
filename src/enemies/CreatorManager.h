#pragma once
// The only way enemy ships enter play: the creation queue, the formations and the arena's inner points.

#include <glm/glm.hpp>
#include <variant>
#include <vector>

#include "platform/core/Component.h"

// Lives on the enemy manager object ("ManagerNaves"). This part of it lays out the ten formations; the
// queue, the walls and the gem drops build on it.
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
        CreacionNave(int id, int cantidad, int posiciones, int radio, glm::vec3 puntoCentral, int parametroDireccion)
            : Id(id), Cantidad(cantidad), Posiciones(posiciones), Radio(radio), PuntoCentral(puntoCentral),
              ParametroDireccion(parametroDireccion) {}
    };

    glm::vec3 PosicionCenter{0, 0, 0};
    // Working parameters of the formation being laid out, kept between ships.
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
    float offsetFromWall = 50;
    float offsetPosition = 100;
    float TiempoDeEspera = 0.03f;

    // Fills posicionNaves (and, for formations 3, 8, 9 and 10, the side codes) for a request of `cantidad`
    // ships in formation `id`, around PosicionCenter with radius Radio.
    void CreatePosition(int id, int cantidad, int parametroDireccion);
    // The r-th point of a wall column or row for side i.
    glm::vec3 LinePosition(int i, float r) const;
    // Point `pos` of side i of the square around the centre; appends the side's code.
    glm::vec3 squarePosition(int i, int pos);
    // (x - x_0) * slope + y_0, with the slope kept in idParameter[2].
    float functionLadosTriangulos(float x, float x_0, float y_0) const;

private:
    float paramFloat(size_t index) const;
};
