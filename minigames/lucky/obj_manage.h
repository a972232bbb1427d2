#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "minigames/frame/pic.h"

class TMLight;

// The lucky game's falling objects: 51 slots, and the flash of a bad catch.
namespace lucky {

class TobjManage {
 public:
  static constexpr int32_t kSlots = 51;
  static constexpr int32_t kGood = 1, kBad = 2;
  static constexpr int32_t kFloor = 550;  // an object below it is gone

  TobjManage();
  ~TobjManage();

  std::array<TTobj, kSlots> Objects{};
  std::unique_ptr<TMLight> Flash;
  int32_t FlashX = 0, FlashY = 0;

  // The first free slot takes the object; none free: nothing.
  void Spawn(int32_t X, int32_t Y, int32_t Kind, int32_t Picture, int32_t Frames, int32_t Speed);
  void Fall();
  // The catches around the player's spot, scored on the running lucky game.
  void CatchTest(int32_t PX, int32_t PY);
  void Draw();
  int32_t ActiveCount() const;
};

}  // namespace lucky
