#pragma once
// A singly linked list of mission ids, kept apart from the hub's three slots.

#include <memory>

// One node: a mission id and the node after it, which it owns.
struct Mision {
    std::unique_ptr<Mision> Siguiente;
    int idMision = 0;

    explicit Mision(int id) : idMision(id) {}
};

// The list owns its nodes through its first one, Mision1; nodes keep the order they were appended in.
class MissionList {
  public:
    std::unique_ptr<Mision> Mision1;

    MissionList() = default;
    ~MissionList();
    MissionList(const MissionList&) = delete;
    MissionList& operator=(const MissionList&) = delete;

    // Appends the node (and whatever already follows it) at the end.
    void InsertarMision(std::unique_ptr<Mision> nueva);
    bool MisionExist(int id) const;
    // The first node holding id, still the list's; nullptr when no node does.
    Mision* BuscarMision(int id) const;
    // The first node holding id takes the id of nueva; nothing happens when no node holds id.
    void ChangeMision(int id, const Mision& nueva);
};
