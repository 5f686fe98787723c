#pragma once
// What the benchmarks that draw share: one offscreen GL context for the whole program, and a main that tells
// llvmpipe its thread count before any context is made.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/app/Window.h"

namespace bench {

// Never closed: each new context would load the driver again.
inline gs::Window* offscreenContext() {
    static gs::Window* w = [] {
        gs::WindowOptions o;
        o.width = 1280, o.height = 720, o.offscreen = true;
        std::string error;
        return gs::Window::open(o, error).release();
    }();
    return w;
}

// The body of main: eight llvmpipe threads unless the environment says otherwise, no display, no sound.
inline int runDrawingBenchmarks(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "8", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The thread count llvmpipe was given, for the report.
inline int llvmpipeThreads() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return threads ? std::atoi(threads) : 0;
}

}  // namespace bench
