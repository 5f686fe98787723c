#pragma once
// A headless world for unit tests: built fresh for each test and stepped by whole frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace gs::test {

// A shared list of what happened, in order, for tests that check the order of callbacks.
struct Trace {
    std::vector<std::string> events;
    void add(std::string e) { events.push_back(std::move(e)); }
    void clear() { events.clear(); }
    size_t count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
};

class WorldTest : public ::testing::Test {
  protected:
    WorldTest() : world(std::make_unique<World>()) {}
    ~WorldTest() override { world.reset(); }

    // Runs n frames at the given rate. At 50 frames a second every frame runs exactly one physics step.
    void frames(int n, int fps = 50) {
        for (int i = 0; i < n; ++i) {
            const int64_t k = ++frameIndex_[fps];
            world->runFrame(k * 1'000'000 / fps - (k - 1) * 1'000'000 / fps);
        }
    }
    void frameMicros(int64_t micros) { world->runFrame(micros); }

    GameObject* make(const std::string& name, GameObject* parent = nullptr) {
        return world->createObject(name, parent);
    }

    Trace trace;  // declared first: it outlives the world, whose teardown still reports
    std::unique_ptr<World> world;

  private:
    std::map<int, int64_t> frameIndex_;
};

}  // namespace gs::test
