#pragma once
// The size of what is drawn: the window's drawable area, or the offscreen target of a headless run.

namespace gs {

// Pixels of the current output. The runner sets it; headless runs without a screenshot keep 1280x720.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
};

}  // namespace gs
