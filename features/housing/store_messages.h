#pragma once
#include <cstdint>
#include <string_view>

// The house store's replies of major 62, reached through the furniture
// manager's RecvHome: the whole list (62/7), single additions (62/10,
// 62/11) and removals (62/12 by item, 62/13 by store slot). Other minors:
// nothing.
void RecvHouseStoreReply(uint8_t minor, std::string_view payload);
