#pragma once
// The time this thread has spent running, in milliseconds. Tests that bound how long a frame takes measure
// it this way, so a machine busy with other work (a parallel test run) cannot make them fail.

#include <ctime>

namespace gs::test {

inline double threadMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double threadMillisSince(double start) {
    return threadMillis() - start;
}

}  // namespace gs::test
