#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The stall names a character last gave, kept on the local disk in
// "User\VN<id>VenderName.txt": three CR LF lines (item stall, partner stall,
// furniture stall), never sent to the server. A file missing, or not of
// exactly three lines, is replaced by three "Private Shop" lines and the name
// of that call is lost. A name failing the name check is neither taken nor
// written. Read and write errors are swallowed.
namespace stall_names {

constexpr int kItemStall = 1;
constexpr int kPartnerStall = 2;
constexpr int kFurnitureStall = 3;
inline constexpr const char* kDefaultName = "Private Shop";

// "User\VN<id>VenderName.txt" for a character id (signed decimal).
std::string FileName(uint32_t CharId);

// The name of line 1..3 for the name editor, or nothing when the editor keeps
// what it holds. The local player's id names the file; none: nothing.
std::optional<std::string> Load(int Line);
// Stores Name on line 1..3, the other lines kept byte for byte.
void Save(int Line, const std::string& Name);

}  // namespace stall_names
