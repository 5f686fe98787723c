#pragma once
// Weak handles to engine objects: a Ref reads empty once its target has been destroyed.

#include <cstdint>
#include <utility>

namespace gs {

class Object;

namespace detail {
// Shared between an object and every Ref to it; outlives the object while Refs remain.
struct HandleBlock {
    Object* target;
    uint32_t refs;
};
}  // namespace detail

// Base of everything a Ref can point at (objects and components).
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    detail::HandleBlock* handleBlock() const;

  private:
    mutable detail::HandleBlock* handle_ = nullptr;
};

// A reference that outlives one call: reads empty (nullptr) once its target is destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : block_(target ? target->handleBlock() : nullptr) { retain(); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref(const Ref& other) : block_(other.block_) { retain(); }
    Ref(Ref&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            release();
            block_ = other.block_;
            retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            release();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    Ref& operator=(T* target) { return *this = Ref(target); }
    ~Ref() { release(); }

    T* get() const { return block_ && block_->target ? static_cast<T*>(block_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { release(); }

  private:
    void retain() {
        if (block_) ++block_->refs;
    }
    void release() {
        if (block_ && --block_->refs == 0 && !block_->target) delete block_;
        block_ = nullptr;
    }
    detail::HandleBlock* block_ = nullptr;
};

}  // namespace gs
