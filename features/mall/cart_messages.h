#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The mall's purchase requests (75/1, 75/5, 75/6 with the purchase string)
// and the replies that settle them: 75/3, 75/4, 75/5, 75/8, 75/9, the saved
// list's 75/14, the point balance 34/1 and the points balance 35/4.
void RegisterMallCartMessages(net::Dispatcher& handlers, net::Composer& builders);

// 35/4, payload from the minor on.
void RevPointsBalance(std::string_view payload);

// The report of a purchase for mall or shop points: "Buy Potion 3pcs
// success. Spent: 90" (no count when it is 0).
std::string PurchaseLine(std::string_view name, int32_t count, int32_t spent);
