/*
 * Runs a scene of game objects frame by frame, carrying their components from awake through
 * enable, start and the per-frame callbacks to destruction. Objects are owned by one slot list,
 * while the name and tag indexes, start queue and phase lists hold plain pointers that must be
 * cleared before an object is freed. Activation sets the flags of a whole subtree first and runs
 * callbacks second. Those callbacks may add, switch off or destroy things at any point, so lists
 * are walked by index or swapped out first, removals leave null holes, and destroys wait for one
 * point late in the frame. Gameplay helpers at the end forward to the current world.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"

namespace gs {

namespace {
World* g_current = nullptr;

// Widens to double before scaling and rounds to the nearest microsecond, so 0.1f, which is
// slightly above 0.1, becomes exactly 100000.
int64_t toMicros(float seconds) {
    return static_cast<int64_t>(std::llround(double(seconds) * 1e6));
}

// Lower priority goes first and equal priorities fall back to the id, which grows in attach order.
// The binary search in addToPhases depends on this order, so a component's priority must not
// change while it sits in the phase lists.
bool comesBefore(const Component* a, const Component* b) {
    return a->startupPriority() != b->startupPriority() ? a->startupPriority() < b->startupPriority()
                                                        : a->id() < b->id();
}

// Keeps the list in ascending id order, which is creation order. The look-ups return the front
// entry, so the oldest matching object wins.
void insertById(std::vector<GameObject*>& list, GameObject* o) {
    auto it = std::lower_bound(list.begin(), list.end(), o,
                               [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); });
    list.insert(it, o);
}

// The search stops at the first id not below the wanted one, so the pointer is compared before
// erasing; an absent object leaves the list as it was.
void eraseById(std::vector<GameObject*>& list, GameObject* o) {
    auto it = std::lower_bound(list.begin(), list.end(), o,
                               [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); });
    if (it != list.end() && *it == o) list.erase(it);
}

// Lists each parent before its children. destroyObjectNow relies on this when it walks the result
// backwards to free children first.
void collectSubtree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (GameObject* c : o->children()) collectSubtree(c, out);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction and the current world

World::World() : previous_(g_current) {
    g_current = this;
}

World::~World() {
    // Queues just the roots, since marking and destroying both take in the whole subtree. The
    // normal destroy path then runs onDisable and onDestroy while the scheduler and the systems
    // still exist; clearing those first would leave the callbacks without them.
    shuttingDown_ = true;
    for (GameObject* o : allObjects())
        if (!o->parent_ && slotOf_.count(o->id_)) {
            markDestroyRequested(*o);
            destroyObjects_.push_back(o);
        }
    processDestroys();
    scheduler_.clear();
    systems_.clear();
    ownedSystems_.clear();
    // Restores the earlier world only if this one is still current, so ending a world that has
    // been displaced leaves the current one in place.
    if (g_current == this) g_current = previous_;
}

World* World::current() {
    return g_current;
}
void World::makeCurrent() {
    g_current = this;
}

// Returns a snapshot without the null slots freeObject leaves, so a caller can go on walking it
// while callbacks create objects.
std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o) out.push_back(o.get());
    return out;
}

// Counts the id map, because objects_ may still contain empty slots until processDestroys compacts
// it.
size_t World::objectCount() const {
    return slotOf_.size();
}

// Null and already listed systems are ignored. During a hook the system is queued, because
// inserting would shift the entries being walked; otherwise upper_bound places it after those of
// equal order.
void World::addSystem(EngineSystem* system) {
    if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    if (systemHookDepth_ > 0) {
        if (std::find(pendingSystems_.begin(), pendingSystems_.end(), system) == pendingSystems_.end())
            pendingSystems_.push_back(system);
        return;
    }
    auto it = std::upper_bound(
        systems_.begin(), systems_.end(), system,
        [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
    systems_.insert(it, system);
}

void World::removeSystem(EngineSystem* system) {
    if (systemHookDepth_ > 0) {  // the list is being walked: blank the entry, compact afterwards
        std::replace(systems_.begin(), systems_.end(), system, static_cast<EngineSystem*>(nullptr));
        std::erase(pendingSystems_, system);
        return;
    }
    std::erase(systems_, system);
}

// Hooks may nest, so the depth count leaves compaction and joining to the outermost walk. A system
// added during a hook misses the rest of that hook and takes part from the next one, for example
// physicsStepBegin after being added in input.
void World::eachSystem(const std::function<void(EngineSystem&)>& hook) {
    ++systemHookDepth_;
    for (size_t i = 0; i < systems_.size(); ++i)
        if (EngineSystem* s = systems_[i]) hook(*s);
    if (--systemHookDepth_ > 0) return;
    std::erase(systems_, nullptr);
    // Systems added by a hook (made on first use inside a callback) join once the walk is over.
    std::vector<EngineSystem*> pending;
    // The depth is back to 0 here, so addSystem inserts directly instead of queuing again.
    pending.swap(pendingSystems_);
    for (EngineSystem* s : pending) addSystem(s);
}

// ---------------------------------------------------------------------------------------------------------
// Objects and templates

GameObject* World::newObject(std::string name, GameObject* parent, bool activeSelf) {
    // Only links and stores the object; activeInHierarchy_ and the indexes are left to
    // refreshActivation, which the callers run once the object is ready.
    auto o = std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++);
    GameObject* raw = o.get();
    raw->activeSelf_ = activeSelf;
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(raw);
    // The slot is recorded before the push, when the size equals the index the object is about to
    // take.
    slotOf_[raw->id_] = objects_.size();
    objects_.push_back(std::move(o));
    return raw;
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    GameObject* o = newObject(std::move(name), parent, true);
    // The object becomes active at once if its parent is, so components added afterwards are woken
    // one by one in attachComponent.
    refreshActivation(*o);
    return o;
}

void World::loadScene(const std::function<void(World&)>& build) {
    // While this flag is set, activation and attachment only collect components in sceneWake_. It
    // is cleared before the waking below, so whatever an awake callback creates is woken
    // immediately.
    loading_ = true;
    build(*this);
    loading_ = false;
    std::vector<Component*> list = std::move(sceneWake_);
    sceneWake_.clear();
    std::stable_sort(list.begin(), list.end(), comesBefore);
    // A component is queued twice if its object is switched off and on during the build. Sorting
    // has put the duplicates side by side, as unique needs.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    for (Component* c : list) {
        // An earlier callback in this loop may have switched the object off. Its components are
        // then left unwoken until a later activation reaches them.
        if (!c->owner_->activeInHierarchy_ || c->destroyRequested_) continue;
        wake(*c);
        if (c->owner_->activeInHierarchy_ && c->enabled_) notifyEnabled(*c);
    }
}

void World::runBuilder(GameObject& root, const TemplateRef& t) {
    // The template is remembered on the object, nested ones included, because instantiating a live
    // object rebuilds it from here.
    root.builder_ = t;
    if (t->build) t->build(root);
}

// Builds the tree under an inactive root, so attached components stay asleep until
// refreshActivation. Name, pose and active flag are set before that call, so awake already sees
// the final values. A sub-template built inside a root that is still inactive stays asleep too and
// wakes with that root.
GameObject* World::buildFrom(const TemplateRef& t, GameObject* parent, const glm::vec3* position,
                             const glm::quat* rotation, bool clone) {
    if (!t) {
        logError("Instantiate: no template");
        return nullptr;
    }
    GameObject* root = newObject(t->name, parent, false);  // held inactive until the tree is built
    runBuilder(*root, t);
    if (clone) root->setName(t->name + "(Clone)");
    if (position) root->transform_.setPosition(*position);
    if (rotation) root->transform_.setRotation(*rotation);
    root->activeSelf_ = t->active;
    refreshActivation(*root);
    return root;
}

GameObject* World::instantiate(const TemplateRef& t, GameObject* parent) {
    return buildFrom(t, parent, nullptr, nullptr, true);
}

GameObject* World::instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
    return buildFrom(t, parent, &position, &rotation, true);
}

GameObject* World::instantiate(GameObject& source) {
    // Takes the world pose and passes no parent, so the copy of a child object becomes a root at
    // the same place.
    return instantiate(source, source.transform_.position(), source.transform_.rotation(), nullptr);
}

// Runs the source's template again instead of copying its components, so values changed since it
// was built do not carry over. The source supplies its name and active flags, and an object
// without a template is refused with a logged error and null.
GameObject* World::instantiate(GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
    if (!source.builder_) {
        logError(cat("Instantiate: ", source.name_, " was not built from a template and cannot be copied"));
        return nullptr;
    }
    GameObject* root = newObject(source.builder_->name, parent, false);
    runBuilder(*root, source.builder_);
    copyActiveFlags(source, *root);
    // Suffixes add up: copying "Coin(Clone)" gives "Coin(Clone)(Clone)".
    root->setName(source.name_ + "(Clone)");
    root->transform_.setPosition(position);
    root->transform_.setRotation(rotation);
    root->activeSelf_ = source.activeSelf_;
    refreshActivation(*root);
    return root;
}

GameObject* World::buildChild(GameObject& parent, const TemplateRef& sub) {
    return buildFrom(sub, &parent, nullptr, nullptr, false);
}

// Pairs children by position and then checks the name; an unmatched pair is skipped with
// everything below it and keeps its built flags. With source children A, C and copy children A, B,
// C, only A is carried over: C meets B at index 1, and index 2 is not reached.
void World::copyActiveFlags(const GameObject& from, GameObject& to) {
    const size_t n = std::min(from.children_.size(), to.children_.size());
    for (size_t i = 0; i < n; ++i) {
        GameObject* a = from.children_[i];
        GameObject* b = to.children_[i];
        if (a->name_ != b->name_) continue;
        b->activeSelf_ = a->activeSelf_;  // the copy's root is still held inactive, so no callbacks yet
        copyActiveFlags(*a, *b);
    }
}

// A zero or negative delay marks the object at once. It leaves the look-ups immediately but stays
// active until processDestroys, so its enabled components still get the remaining callbacks of the
// frame.
void World::destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested_) return;
    if (delay > 0) {
        scheduler_.destroyLater(*object, toMicros(delay));
        return;
    }
    markDestroyRequested(*object);
    destroyObjects_.push_back(object);
}

void World::destroy(Component* component, float delay) {
    if (!component || !component->owner_ || component->destroyRequested_) return;
    if (delay > 0) {
        scheduler_.destroyLater(*component, toMicros(delay));
        return;
    }
    // Unlike a marked object, a marked component gets no more phase callbacks, because runPhase
    // tests this flag.
    component->destroyRequested_ = true;
    destroyComponents_.push_back(component);
}

// Marks the whole subtree, so descendants vanish from the look-ups together with the root, and
// index refuses to put them back.
void World::markDestroyRequested(GameObject& o) {
    o.destroyRequested_ = true;
    unindex(o);
    for (GameObject* c : o.children_) markDestroyRequested(*c);
}

// ---------------------------------------------------------------------------------------------------------
// Lifecycle

void World::attachComponent(GameObject& o, std::unique_ptr<Component> c) {
    c->owner_ = &o;
    c->id_ = nextComponentId_++;
    c->priority_ = c->startupPriority();
    // The component lives on the heap, so this reference outlasts the move and any growth of the
    // vector when awake attaches more.
    Component& ref = *c;
    o.components_.push_back(std::move(c));
    // On an inactive object nothing runs yet; activateObjects wakes the component when the object
    // is switched on.
    if (!o.activeInHierarchy_) return;
    if (loading_) {
        sceneWake_.push_back(&ref);
        return;
    }
    wake(ref);
    if (o.activeInHierarchy_ && ref.enabled_) notifyEnabled(ref);
}

// An object is active when its own flag is on, its parent is active and it is not being destroyed.
// If that result is unchanged, the descendants cannot change either and the walk is skipped.
void World::refreshActivation(GameObject& root) {
    const bool parentActive = !root.parent_ || root.parent_->activeInHierarchy_;
    const bool now = root.activeSelf_ && parentActive && !root.destroyRequested_;
    if (now == root.activeInHierarchy_) return;

    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        changed.push_back(o);
        // Pushing children in reverse makes the first sibling pop first, so callbacks run parent
        // first and in sibling order.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            GameObject* c = *it;
            // Switching on stops at a child whose own flag is off, leaving its subtree off.
            // Switching off follows just the children that are active now, so none is told twice.
            const bool follows = now ? (c->activeSelf_ && !c->destroyRequested_) : c->activeInHierarchy_;
            if (follows) stack.push_back(c);
        }
    }
    // The whole subtree reads its new state before any callback runs.
    for (GameObject* o : changed) {
        o->activeInHierarchy_ = now;
        if (now)
            index(*o);
        else
            unindex(*o);
    }
    if (now)
        activateObjects(changed);
    else
        deactivateObjects(changed);
}

void World::activateObjects(const std::vector<GameObject*>& objs) {
    if (loading_) {
        for (GameObject* o : objs)
            for (const auto& c : o->components_) sceneWake_.push_back(c.get());
        return;
    }
    for (GameObject* o : objs) {
        // The size is read again on each pass because awake may attach components. Those were
        // already handled by attachComponent, and the awoken_ and enabledNotified_ flags turn the
        // second visit into nothing.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;  // a callback switched the object off again
            Component& c = *o->components_[i];
            if (c.destroyRequested_) continue;
            wake(c);
            if (o->activeInHierarchy_ && c.enabled_) notifyEnabled(c);
        }
    }
}

// Sequences are stopped on disabled components as well, while onDisable goes only to those that
// had onEnable. Delayed calls are not dropped here; forgetComponent does that on destruction.
void World::deactivateObjects(const std::vector<GameObject*>& objs) {
    for (GameObject* o : objs) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            scheduler_.stopAllSequences(c);
            notifyDisabled(c);
        }
    }
}

// The flag is set before the callback, so an awake that toggles its own object does not run a
// second time. A disabled component on an active object is woken too.
void World::wake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    LifecycleAccess::awake(c);
}

void World::notifyEnabled(Component& c) {
    if (c.enabledNotified_ || !c.enabled_ || c.destroyRequested_ || !c.owner_->activeInHierarchy_) return;
    wake(c);
    // Awake may have disabled the component or its object, in which case onEnable must wait.
    if (!c.enabled_ || !c.owner_->activeInHierarchy_) return;
    // Set before the callback, so a component that disables itself inside onEnable still gets the
    // matching onDisable.
    c.enabledNotified_ = true;
    LifecycleAccess::onEnable(c);
    if (!c.started_) queueStart(c);
}

// Does nothing unless onEnable was delivered, which keeps the two paired when an object is first
// switched off and later destroyed.
void World::notifyDisabled(Component& c) {
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    LifecycleAccess::onDisable(c);
}

void World::queueStart(Component& c) {
    if (c.queuedForStart_) return;
    c.queuedForStart_ = true;
    pendingStarts_.push_back(&c);
}

// Repeats until the queue is empty, so components enabled by a start callback also start in this
// call, in a later batch. Priority therefore orders each batch, not the whole call.
void World::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        std::stable_sort(batch.begin(), batch.end(), comesBefore);
        for (Component* c : batch) {
            c->queuedForStart_ = false;
            // A component switched off since it was queued is dropped here; started_ is still
            // false, so its next enabling queues it again.
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            LifecycleAccess::start(*c);
            // Joins the phase lists after start, so no update comes before it.
            addToPhases(*c);
        }
    }
}

// Erasing shifts the entries, so this must run between phase walks and not inside one; during a
// walk entries are only set to null.
void World::compactPhases() {
    if (!phasesHaveHoles_) return;
    for (auto* list : {&updates_, &fixedUpdates_, &lateUpdates_}) std::erase(*list, nullptr);
    phasesHaveHoles_ = false;
}

// Every started component enters all three lists. One that lacks a callback is dropped from that
// list by runPhase after the first call.
void World::addToPhases(Component& c) {
    compactPhases();  // the binary search below needs a list without holes
    for (auto* list : {&updates_, &fixedUpdates_, &lateUpdates_})
        list->insert(std::upper_bound(list->begin(), list->end(), &c, comesBefore), &c);
}

void World::runPhase(Phase phase) {
    std::vector<Component*>& list = phase == Phase::Update        ? updates_
                                    : phase == Phase::FixedUpdate ? fixedUpdates_
                                                                  : lateUpdates_;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Checked right before each call, so a component switched off by an earlier one in the
        // same pass already misses its turn.
        if (!c || !c->enabled_ || c->destroyRequested_ || !c->owner_->activeInHierarchy_) continue;
        bool skip = false;
        switch (phase) {
            case Phase::Update:
                LifecycleAccess::update(*c);
                skip = c->skipUpdate_;
                break;
            case Phase::FixedUpdate:
                LifecycleAccess::fixedUpdate(*c);
                skip = c->skipFixedUpdate_;
                break;
            case Phase::LateUpdate:
                LifecycleAccess::lateUpdate(*c);
                skip = c->skipLateUpdate_;
                break;
        }
        if (skip) {  // it does not override this callback: never call it again
            list[i] = nullptr;
            phasesHaveHoles_ = true;
        }
    }
}

// onDestroy may ask for more destroys, which the next round handles. After 64 rounds the rest
// stays queued for the next call, so callbacks that keep requesting destroys cannot hang the
// frame.
void World::processDestroys() {
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // Held as Ref because destroying one entry can free a later one, such as a child queued
        // along with its parent.
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& r : objs)
            if (GameObject* o = r.get()) destroyObjectNow(*o);
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(*c);
    }
    compactPhases();
    if (objectsHaveHoles_) {
        // Closing the holes moves objects down, so the slots are rewritten: with slot 1 of 0, 1, 2
        // freed, the object in slot 2 moves to 1.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
        for (size_t i = 0; i < objects_.size(); ++i) slotOf_[objects_[i]->id_] = i;
        objectsHaveHoles_ = false;
    }
}

void World::destroyObjectNow(GameObject& root) {
    std::vector<GameObject*> sub;
    collectSubtree(&root, sub);
    // The whole subtree is switched off before any callback, so onDisable and onDestroy see it
    // inactive and notifyEnabled refuses to enable any of it again.
    for (GameObject* o : sub) {
        o->destroyRequested_ = true;
        o->activeInHierarchy_ = false;
        unindex(*o);
    }
    // Every onDisable in the subtree runs before the first onDestroy, so no component is torn down
    // while another is still enabled.
    for (GameObject* o : sub)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            scheduler_.stopAllSequences(c);
            notifyDisabled(c);
        }
    for (GameObject* o : sub)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component that was never woken gets no onDestroy.
            if (c.awoken_) LifecycleAccess::onDestroy(c);
        }
    // The plain pointers in the phase and start lists must go before the memory does.
    for (GameObject* o : sub)
        for (const auto& c : o->components_) forgetComponent(*c);
    // Only the root is unlinked from its parent; the links inside the subtree disappear with it.
    if (GameObject* p = root.parent_) std::erase(p->children_, &root);
    root.parent_ = nullptr;
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) freeObject(**it);
}

void World::destroyComponentNow(Component& c) {
    GameObject& o = *c.owner_;
    scheduler_.stopAllSequences(c);
    notifyDisabled(c);
    if (c.awoken_) LifecycleAccess::onDestroy(c);
    forgetComponent(c);
    // Searched by address after the callbacks, since they may have changed the component list.
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void World::forgetComponent(Component& c) {
    // The onDisable or onDestroy callback may have started another sequence after the earlier
    // stop.
    scheduler_.stopAllSequences(c);
    for (auto* list : {&updates_, &fixedUpdates_, &lateUpdates_}) {
        auto it = std::find(list->begin(), list->end(), &c);
        if (it != list->end()) {
            *it = nullptr;
            phasesHaveHoles_ = true;
        }
    }
    std::erase(pendingStarts_, &c);
    scheduler_.forgetCalls(c);
    notifications_.removeObserver(&c);
}

void World::freeObject(GameObject& o) {
    auto it = slotOf_.find(o.id_);
    if (it == slotOf_.end()) return;
    const size_t slot = it->second;
    slotOf_.erase(it);
    // The slot is emptied but kept, so the indexes in slotOf_ stay right for the other objects
    // until processDestroys compacts.
    objects_[slot].reset();
    objectsHaveHoles_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// Look-ups

void World::index(GameObject& o) {
    if (o.indexed_ || o.destroyRequested_) return;
    insertById(byTag_[o.tag_.id()], &o);
    insertById(byName_[o.name_], &o);
    o.indexed_ = true;
}

// Finds the lists by the present tag and name. A change to either must therefore go through
// renameIndexed or retagIndexed, or the entry under the old key would be left behind.
void World::unindex(GameObject& o) {
    if (!o.indexed_) return;
    eraseById(byTag_[o.tag_.id()], &o);
    eraseById(byName_[o.name_], &o);
    o.indexed_ = false;
}

// Must be called after name_ holds the new name. An inactive object needs nothing here, as index
// reads the name when it is switched on.
void World::renameIndexed(GameObject& o, const std::string& oldName) {
    if (!o.indexed_) return;
    eraseById(byName_[oldName], &o);
    insertById(byName_[o.name_], &o);
}

void World::retagIndexed(GameObject& o, Name oldTag) {
    if (!o.indexed_) return;
    eraseById(byTag_[oldTag.id()], &o);
    insertById(byTag_[o.tag_.id()], &o);
}

GameObject* World::find(std::string_view name) const {
    auto it = byName_.find(name);
    // Erasing leaves empty lists in the map, so a key that is present may still have no object.
    return it != byName_.end() && !it->second.empty() ? it->second.front() : nullptr;
}

GameObject* World::findWithTag(Name tag) const {
    auto it = byTag_.find(tag.id());
    return it != byTag_.end() && !it->second.empty() ? it->second.front() : nullptr;
}

// Copies the view, so the caller may create, destroy or retag objects while walking the result.
std::vector<GameObject*> World::findAllWithTag(Name tag) const {
    const std::span<GameObject* const> found = objectsWithTag(tag);
    return {found.begin(), found.end()};
}

std::span<GameObject* const> World::objectsWithTag(Name tag) const {
    auto it = byTag_.find(tag.id());
    if (it == byTag_.end()) return {};
    return it->second;
}

// ---------------------------------------------------------------------------------------------------------
// Frames

void World::setTimeScale(float scale) {
    // Negative scales become 0, which stops the scaled clock and the physics steps while updates
    // go on. A new scale takes effect in the next runFrame, because the frame's delta is computed
    // at its start.
    time_.timeScale = std::max(0.0f, scale);
}

int64_t World::realtimeMicros() const {
    return realtimeSource_ ? realtimeSource_() : time_.unscaledTime;
}

std::function<int64_t()> monotonicMicrosFromNow() {
    using Clock = std::chrono::steady_clock;
    // The start is captured when the function object is made, so copies of it count from the same
    // moment.
    return [start = Clock::now()] {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    };
}

void World::runFrame(int64_t deltaMicros) {
    deltaMicros = std::max<int64_t>(0, deltaMicros);
    ++time_.frameCount;
    time_.unscaledDelta = deltaMicros;
    time_.unscaledTime += deltaMicros;
    // Scaled time advances by the rounded delta: 50000 at scale 0.5 gives 25000, enough for one
    // physics step of 20000, with 5000 carried to the next frame.
    time_.frameDelta = static_cast<int64_t>(std::llround(double(deltaMicros) * time_.timeScale));
    time_.frameTime += time_.frameDelta;

    eachSystem([&](EngineSystem& s) { s.input(*this); });
    runPendingStarts();

    int steps = 0;
    while (time_.frameTime - time_.physicsTime >= kPhysicsStepMicros && steps < kMaxPhysicsStepsPerFrame) {
        time_.physicsTime += kPhysicsStepMicros;
        ++time_.stepCount;
        ++steps;
        time_.inPhysicsStep = true;
        // Components enabled by the previous step start before this one, and their start callbacks
        // read the physics clock.
        runPendingStarts();
        eachSystem([&](EngineSystem& s) { s.physicsStepBegin(*this); });
        runPhase(Phase::FixedUpdate);
        eachSystem([&](EngineSystem& s) { s.physicsStep(*this); });
        scheduler_.runStepWaiters();
        time_.inPhysicsStep = false;
    }
    const int64_t owed = time_.frameTime - time_.physicsTime;
    // With 250000 owed, 8 steps use 160000; of the 90000 left, 80000 is skipped without counting
    // steps and 10000 carries over.
    if (owed >= kPhysicsStepMicros)  // a long frame: the steps past the cap are dropped
        time_.physicsTime += (owed / kPhysicsStepMicros) * kPhysicsStepMicros;

    // Catches components enabled during physics so they update this frame. Those enabled from the
    // update phase on start in the next frame.
    runPendingStarts();
    runPhase(Phase::Update);
    eachSystem([&](EngineSystem& s) { s.uiEvents(*this); });

    scheduler_.dispatchFrame();

    eachSystem([&](EngineSystem& s) { s.simulate(*this); });
    runPhase(Phase::LateUpdate);
    // Placed before render so that hook runs without the objects freed here; destroys requested in
    // render or endFrame wait for the next frame.
    processDestroys();
    eachSystem([&](EngineSystem& s) { s.render(*this); });
    eachSystem([&](EngineSystem& s) { s.endFrame(*this); });
}

void World::eachAwakeComponent(const std::function<void(Component&)>& fn) {
    for (GameObject* o : allObjects()) {
        if (!o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabled_ && c.awoken_ && !c.destroyRequested_) fn(c);
        }
    }
}

void World::applicationPause(bool paused) {
    // Set before the notices, so callbacks that ask applicationPaused get the new state.
    applicationPaused_ = paused;
    eachAwakeComponent([&](Component& c) { c.onApplicationPause(paused); });
    eachSystem([&](EngineSystem& s) { s.applicationPause(*this, paused); });
}

void World::applicationQuit() {
    eachAwakeComponent([](Component& c) { c.onApplicationQuit(); });
    eachSystem([&](EngineSystem& s) { s.applicationQuit(*this); });
}

// ---------------------------------------------------------------------------------------------------------
// Time and scene-wide helpers

namespace {
// Requires a current world; the pointer is not checked.
const World& cur() {
    return *World::current();
}
}  // namespace

float Time::time() {
    const TimeState& t = cur().time();
    return (t.inPhysicsStep ? t.physicsTime : t.frameTime) / 1e6f;
}
// Use this where exact time matters: a float holds whole microseconds exactly only up to 16777216,
// about 16.8 seconds.
int64_t Time::micros() {
    const TimeState& t = cur().time();
    return t.inPhysicsStep ? t.physicsTime : t.frameTime;
}
// Inside a step this is 0.02 whatever the time scale; the scale changes how many steps run, not
// their length.
float Time::deltaTime() {
    const TimeState& t = cur().time();
    return t.inPhysicsStep ? kPhysicsStepMicros / 1e6f : t.frameDelta / 1e6f;
}
float Time::timeScale() {
    return cur().time().timeScale;
}
void Time::setTimeScale(float scale) {
    World::current()->setTimeScale(scale);
}
float Time::unscaledTime() {
    return cur().time().unscaledTime / 1e6f;
}
float Time::unscaledDeltaTime() {
    return cur().time().unscaledDelta / 1e6f;
}
float Time::realtimeSinceStartup() {
    return cur().realtimeMicros() / 1e6f;
}
int64_t Time::frameCount() {
    return cur().time().frameCount;
}
int64_t Time::stepCount() {
    return cur().time().stepCount;
}

GameObject* instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    return World::current()->instantiate(t, position, rotation, parent);
}
GameObject* instantiate(const TemplateRef& t, GameObject* parent) {
    return World::current()->instantiate(t, parent);
}
void destroy(GameObject* object, float delay) {
    World::current()->destroy(object, delay);
}
void destroy(Component* component, float delay) {
    World::current()->destroy(component, delay);
}
GameObject* find(std::string_view name) {
    return World::current()->find(name);
}
GameObject* findWithTag(Name tag) {
    return World::current()->findWithTag(tag);
}
std::vector<GameObject*> findAllWithTag(Name tag) {
    return World::current()->findAllWithTag(tag);
}
NotificationCenter& notifications() {
    return World::current()->notifications();
}

namespace {
// What the look-ups would still find, by the same key.
bool findable(const GameObject* o) {
    return o && o->activeInHierarchy() && !o->destroyRequested();
}
}  // namespace

// Keeps the held object while it still matches, even if an older object gains the tag later. A
// failed look-up is not remembered, so the next call searches again.
GameObject* TaggedObject::get() {
    GameObject* o = held_.get();
    if (findable(o) && o->compareTag(tag_)) return o;
    held_ = findWithTag(tag_);
    return held_.get();
}

GameObject* NamedObject::get() {
    GameObject* o = held_.get();
    // The name is compared on every call, so renaming the held object triggers a new search.
    if (findable(o) && o->name() == name_) return o;
    held_ = find(name_);
    return held_.get();
}

}  // namespace gs
