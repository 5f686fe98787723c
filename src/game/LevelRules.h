#pragma once
// Rules of a level that more than one screen or report reads, kept in one place so they cannot drift apart.

namespace levels {

// Stars (0 to 3) that `points` earn in `level` by its thresholds for one, two and three stars. A level
// outside 1 to 100, or a threshold the table leaves at 0, earns nothing for that star.
int starsForPoints(int level, double points);

}  // namespace levels
