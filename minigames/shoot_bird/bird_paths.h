#pragma once
#include <array>
#include <cstdint>

// The birds' flight paths: rows 1..150 of ten X positions along the bird
// line, each point 25 pixels from the one before, all within 50..741. The
// server names a bird's path by its row.
namespace bird_paths {

inline constexpr int32_t kPaths = 150;
inline constexpr int32_t kPoints = 10;
using TPath = std::array<int16_t, kPoints>;

// Row 1..150; any other row answers row 1 (callers check the range).
const TPath& Path(int32_t Row);

}  // namespace bird_paths
