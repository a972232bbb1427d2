#pragma once
#include <cstdint>
#include <vector>

// Clouds drifting over the outdoor maps: one cloud picture for every full
// 600 x 600 block of the map, all moving one way and wrapping at the map's
// edges, drawn with the additive blend so they brighten what lies below.

struct TCloud {
  int32_t Picture = -1;  // one of "cloud1".."cloud5"; -1 when missing
  int32_t X = 0;         // map position of the top-left corner
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Speed = 0;  // pixels per frame along the direction
};

class TFq_CloudManage {
 public:
  // Draws a random direction.
  TFq_CloudManage();

  std::vector<TCloud> Clouds;
  // The scene map's size in pixels, taken by Setup.
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  int32_t Count = 0;
  uint8_t Direction = 0;  // 256 steps a turn; 0 down the screen, 64 right
  uint8_t Intensity = 0;

  // Lays out the clouds of a new map; clouds already listed keep their speed.
  void Setup(int32_t Width, int32_t Height);
  void SetDirection(uint8_t Value) { Direction = Value; }
  // Every cloud gets a speed 1..Bound (0 when Bound is 0 or less).
  void RandomizeDrift(int32_t Bound);
  // Moves every cloud one step and draws it for the view origin given.
  void Draw(int32_t ViewX, int32_t ViewY);
};

extern TFq_CloudManage* CloudManage;

// The scene change's cloud set-up: the map's clouds drifting down and to the
// right at 45 degrees.
void SetupSceneClouds(int32_t MapWidth, int32_t MapHeight);

// A small object the furniture aids keep; nothing draws or reads it.
class TGy_DrawBmp {
 public:
  explicit TGy_DrawBmp(const void* Ref) : Reference(Ref) {}
  ~TGy_DrawBmp() {
    Value = 0;
    Reference = nullptr;
  }
  TGy_DrawBmp(const TGy_DrawBmp&) = delete;
  TGy_DrawBmp& operator=(const TGy_DrawBmp&) = delete;

  int32_t Value = 0;
  const void* Reference = nullptr;  // not owned
};
