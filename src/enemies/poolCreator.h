#pragma once
// The object pool: every kind of object that comes and goes often in play is taken from one of these.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

// Holds copies of one template. A user takes an inactive copy, places it and activates it; the copy leaves
// play by being deactivated, and from then on the pool may hand it out again.
class poolCreator : public gs::Component {
    GS_COMPONENT(poolCreator, gs::Component)
  public:
    // The pool created last.
    static inline poolCreator* current = nullptr;

    gs::TemplateRef objecto;
    int AmountObjects = 20;
    bool Quit = false;
    std::vector<gs::Ref<gs::GameObject>> ObjectList;

    // The first inactive copy in creation order, still inactive; else a new copy that joins the pool.
    gs::GameObject* getObject();
    // How many copies are active in the hierarchy.
    int CuantasNaves() const;
    // Whether at least one copy is active.
    bool isNaveActive() const;
    // Destroys every copy, active or not, and empties the pool.
    void DestruirTodo();

    poolCreator();
    ~poolCreator() override;

  protected:
    void start() override;

  public:
    void onApplicationQuit() override { Quit = true; }

  private:
    gs::GameObject* makeCopy();
};
