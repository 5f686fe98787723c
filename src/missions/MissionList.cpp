#include "missions/MissionList.h"

#include <utility>

#include "platform/core/Log.h"

MissionList::~MissionList() {
    // One node at a time: left to the nodes, a long list would be torn down one nested call per node.
    std::unique_ptr<Mision> node = std::move(Mision1);
    while (node) node = std::move(node->Siguiente);
}

void MissionList::InsertarMision(std::unique_ptr<Mision> nueva) {
    if (!nueva) return;
    std::unique_ptr<Mision>* end = &Mision1;
    while (*end) end = &(*end)->Siguiente;
    *end = std::move(nueva);
}

bool MissionList::MisionExist(int id) const {
    return BuscarMision(id) != nullptr;
}

Mision* MissionList::BuscarMision(int id) const {
    for (Mision* node = Mision1.get(); node; node = node->Siguiente.get())
        if (node->idMision == id) return node;
    return nullptr;
}

void MissionList::ChangeMision(int id, const Mision& nueva) {
    Mision* node = BuscarMision(id);
    if (!node) return;
    node->idMision = nueva.idMision;
    gs::log("Se cambio la mision");
}
