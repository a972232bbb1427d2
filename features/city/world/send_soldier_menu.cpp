#include "features/city/world/send_soldier_menu.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <system_error>

#include "items/thing_manage.h"

TSendSoldierMenu* SendSoldierMenu = nullptr;

TSendSoldierMenu::TSendSoldierMenu() {
  static constexpr uint16_t kKinds[] = {137, 141, 142, 143, 145};
  for (int32_t g = 1; g <= kGroups; ++g)
    Groups[size_t(g)].Kind = kKinds[g - 1];
}

std::string TSendSoldierMenu::GroupFields() const {
  std::string groups;
  uint32_t total = 0;
  uint8_t count = 0;
  for (int32_t g = 1; g <= kGroups; ++g) {
    const TGroup& group = Groups[size_t(g)];
    if (group.Chosen == 0 || group.Count == 0) continue;
    groups.push_back(char(group.Kind & 0xFF));
    groups.push_back(char(group.Kind >> 8));
    groups.push_back(char(group.Count));
    total += group.Count;
    ++count;
  }
  // The total goes as its low byte; each group keeps its own count.
  return std::string{char(total & 0xFF), char(count)} + groups;
}

bool TSendSoldierMenu::HasMarchItem() const {
  if (!ThingManage) return false;
  for (uint8_t slot = 1; slot <= 50; ++slot) {
    const uint16_t item = ThingManage->ItemIdOfSlot(slot);
    if (item != kMarchItem && item != kMarchItem2) continue;
    if (ThingManage->CanUseSlot(slot) && ThingManage->SlotBusyState(slot, true, 0) == 0)
      return true;
  }
  return false;
}

int32_t TSendSoldierMenu::ComputeFoodNeeded() const {
  int64_t soldiers = 0;
  for (int32_t g = 1; g <= kGroups; ++g) {
    if (Groups[size_t(g)].Chosen == 0) continue;
    const std::string& text = GroupTexts[size_t(g)];
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size()) return 0;
    soldiers += n;
  }
  const int64_t food = 200 * soldiers + (InPerson ? 200 : 0);
  return int32_t(std::clamp<int64_t>(food, INT32_MIN, INT32_MAX));
}
