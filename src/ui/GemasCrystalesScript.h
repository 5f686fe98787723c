#pragma once
// The gem, crystal and life counters that several screens carry.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gs {
class Text;
}

// Keeps the gem, crystal and life counters of a screen up to date.
class GemasCrystalesScript : public gs::Component {
    GS_COMPONENT(GemasCrystalesScript, gs::Component)
  public:
    gs::Ref<gs::Text> CantidadGemas, CantidadCrystales, CantidadVidas;  // each may be absent
    bool CheckOnce = false;

    int CG = 0, CC = 0, Vidas = 0;
    int Contador = 0;

    void CheckCantidadGemasCrystales();
    // "999", "1K" ... "998K"; empty from 999000 on, where the counter keeps what it showed.
    static std::string textoCantidad(int count);
    static std::string textoVidas(int lives);

  protected:
    void start() override;
    void fixedUpdate() override;
};
