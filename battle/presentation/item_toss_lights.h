#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TLight;

// The flying items of a battle: each toss is a light flying from one cell to
// another. The battle field keeps one list and answers its TossItem with it.
class TItemTossLights {
 public:
  struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
  };
  // The ground pixel of a cell.
  using CellToScreen = std::function<TPoint(int32_t x, int32_t y)>;

  TItemTossLights();
  ~TItemTossLights();
  TItemTossLights(const TItemTossLights&) = delete;
  TItemTossLights& operator=(const TItemTossLights&) = delete;

  // Starts a light from cell (fromX, fromY) to (toX, toY), 100 px higher
  // when both are the same cell; the item's picture, else "1000". A light
  // that fails to start is dropped.
  void TossItem(uint8_t fromX, uint8_t fromY, int32_t itemId, uint8_t toY, uint8_t toX,
                const CellToScreen& cellToScreen);
  // Steps every light, last first, and frees those that ended.
  void Update();
  // Draws each light less the camera origin.
  void Draw(int32_t cameraX, int32_t cameraY);
  size_t Count() const { return FLights.size(); }
  const TLight& Light(size_t i) const { return *FLights.at(i); }

 private:
  std::vector<std::unique_ptr<TLight>> FLights;
};
