#pragma once
// The bonus grid: 19 bonus targets in a diamond at the top or the bottom of the arena, in three colour
// bands. Clearing it gives the multi-shot boost and its floating text; a death or the level's end breaks
// what stands of it without reward.

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

class SpawnX2 : public gs::Component {
    GS_COMPONENT(SpawnX2, gs::Component)
  public:
    static constexpr int kRows = 6, kColumns = 13;
    static constexpr int kRewardText = 37;

    gs::TemplateRef x2;  // the bonus target
    int inicial = 19;
    float offset = 7;
    std::vector<gs::Ref<gs::GameObject>> ObjectList;
    std::vector<std::vector<int>> formacion;
    std::array<int, 3> color{0, 1, 2};  // middle rows, the next rows out, the outer row
    bool activado = false;
    bool INICIAR = true;
    int contador = 0;

    void instanciarX2();
    void GameOver();
    void setIniciar();
    gs::GameObject* getObject();
    static bool validar();
    void Formar1();
    void Formar2();
    void setColor();
    void applyColor(int x, int y, gs::GameObject& g, int XTotal, int YTotal);
    void CheckearActivado();

    // Grids laid, and grids cleared with every target shot, since the world began.
    int laid() const { return laid_; }
    int cleared() const { return cleared_; }
    // The farthest any laid target stood from the centre, on x and on z.
    glm::vec2 farthest() const { return farthest_; }

  protected:
    void awake() override;
    void update() override;

  private:
    void instanciar();
    int laid_ = 0, cleared_ = 0;
    bool standing_ = false;  // a laid grid not yet cleared or broken
    glm::vec2 farthest_{0, 0};
};
