/*
 * Creates an object's handle block on first request; whichever goes last, the object or its Refs,
 * deletes it.
 */
#include "platform/core/Ref.h"

namespace gs {

Object::~Object() {
    if (handle_) {
        handle_->target = nullptr;
        if (handle_->refs == 0) delete handle_;
    }
}

detail::HandleBlock* Object::handleBlock() const {
    if (!handle_) handle_ = new detail::HandleBlock{const_cast<Object*>(this), 0};
    return handle_;
}

}  // namespace gs
