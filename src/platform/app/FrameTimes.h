#pragma once
// How long a windowed run's frames took to make, for its report.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gs {

class FrameTimes {
  public:
    void add(double ms) { ms_.push_back(ms); }
    bool empty() const { return ms_.empty(); }
    // The time that a share q (0 to 1) of the frames took at most, by the nearest rank: a frame time that
    // was really seen, never one between two.
    double percentile(double q) const {
        if (ms_.empty()) return 0;
        std::vector<double> sorted = ms_;
        const auto rank = size_t(std::clamp(q, 0.0, 1.0) * double(sorted.size()) + 0.999999);
        const size_t i = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
        std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(i), sorted.end());
        return sorted[i];
    }

  private:
    std::vector<double> ms_;
};

}  // namespace gs
