#pragma once
#include <cstdint>
#include <string_view>

// The server's 25 activity flags: seasonal events and promotions switched at
// run time, told in the chat log and asked by the mall and its games.
class TActivityManager {
 public:
  static constexpr int32_t kFlags = 25;
  TActivityManager() { ClearAll(); }
  void ClearAll();
  // RangeError from flag 25 up.
  bool IsActive(int32_t flag) const;
  void RevActivity(std::string_view payload);  // 23/14, from the minor on
  uint8_t Flags[kFlags]{};
};

extern TActivityManager* ActivityManager;

// The flag, false while no manager exists.
bool ActivityOn(int32_t flag);
