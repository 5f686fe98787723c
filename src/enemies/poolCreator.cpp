#include "enemies/poolCreator.h"

#include "platform/core/World.h"

GS_METHODS(poolCreator, GS_METHOD(DestruirTodo))

poolCreator::poolCreator() {
    current = this;
}

poolCreator::~poolCreator() {
    if (current == this) current = nullptr;
}

gs::GameObject* poolCreator::makeCopy() {
    gs::World* w = world();
    if (!w || !objecto) return nullptr;
    // At the template's own pose, in the scene root: deactivating the holder must not hide the copies.
    gs::GameObject* copy = w->instantiate(objecto, nullptr);
    ObjectList.emplace_back(copy);
    return copy;
}

void poolCreator::start() {
    for (int i = 0; i < AmountObjects; ++i)
        if (gs::GameObject* copy = makeCopy()) copy->setActive(false);
}

gs::GameObject* poolCreator::getObject() {
    for (size_t i = 0; i < ObjectList.size() && !Quit; ++i) {
        gs::GameObject* o = ObjectList[i].get();
        if (o && !o->activeInHierarchy() && !o->destroyRequested()) return o;
    }
    return makeCopy();  // as it comes from the template: the caller places and activates it
}

int poolCreator::CuantasNaves() const {
    int count = 0;
    for (size_t i = 0; i < ObjectList.size() && !Quit; ++i) {
        const gs::GameObject* o = ObjectList[i].get();
        if (o && o->activeInHierarchy()) ++count;
    }
    return count;
}

bool poolCreator::isNaveActive() const {
    for (const auto& r : ObjectList)
        if (r && r->activeInHierarchy()) return true;
    return false;
}

void poolCreator::DestruirTodo() {
    if (gs::World* w = world())
        for (auto& r : ObjectList) w->destroy(r.get());
    ObjectList.clear();
}
