#include "features/city/world/send_soldier_menu.h"

#include <cstdint>
#include <string>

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
