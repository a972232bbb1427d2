#pragma once
#include <string_view>

namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The stalls on the map: the server opens, renames and closes the local
// player's stalls and those of the players in view, and the sign's double
// click asks for another player's goods (23/32 item stall, 23/62 partner
// stall, 23/67 furniture stall, each with the vendor manager's owner id).
void RegisterStallMessages(net::Dispatcher& handlers, net::Composer& builders);

// The handlers, payload from the minor on. Ids that are neither the local
// player nor a player in view are skipped.
//
// An own stall opened: u8 n, n bytes name, u8 style, then 5-byte records
// (u8 slot, u32 price) to the end; a record cut by the end of the body is
// ignored. A bag slot above 50 (a pet slot above 10) raises net::RangeError
// with the records before it marked and the stall not opened.
void RevOwnItemStall(std::string_view payload);       // 23/30
void RevOwnPetStall(std::string_view payload);        // 23/110
void RevOwnFurnitureStall(std::string_view payload);  // 23/130
// Stalls of others: records (u32 id, u8 n, n bytes name, u8 style) to the
// end; a cut record raises net::RangeError after the whole ones.
void RevItemStalls(std::string_view payload);       // 23/31
void RevPetStalls(std::string_view payload);        // 23/111
void RevFurnitureStalls(std::string_view payload);  // 23/131
// A stall closed (u32 id). For another player whose stall the buyer window
// shows, the window closes and "Stall closed" shows for 2,000 ms.
void RevItemStallClosed(std::string_view payload);       // 23/32
void RevPetStallClosed(std::string_view payload);        // 23/112
void RevFurnitureStallClosed(std::string_view payload);  // 23/132
// The item stall renamed (u32 id, u8 n, n bytes name, u8 style); the own
// one also says "Name changed" for 1,500 ms.
void RevItemStallRenamed(std::string_view payload);  // 23/86
