#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Helpers shared by the bag's double-click rules and their questions.
namespace bag_use {

bool IsOneOf(uint32_t v, std::initializer_list<uint32_t> set);
// A window of another owner takes the item: the call is recorded on its
// facade, and the window shows when the call opens it.
void Open(std::string_view cls, std::string_view call, std::initializer_list<int64_t> args,
          bool show);
void Send(uint8_t major, uint8_t minor, uint32_t arg);
// Free cells of the status window's grid.
uint8_t FreeCells();
bool AnyStallOpen();
bool InVehicle();
// The pieces joined, the text cut to each piece's limit after it is added
// (never inside a double-byte character).
std::string CutPieces(std::initializer_list<std::pair<std::string, int32_t>> pieces);

}  // namespace bag_use

namespace net {
class Composer;
}
// The requests of the bag's double-click rules: 23/74, 23/76, 23/83, 23/85,
// 23/181, 25/80, 62/34 and 62/50.
void RegisterBagUseRequests(net::Composer& builders);
