#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The per-character file that keeps the forage window's choice of items:
// four records, each a length byte and the item id's decimal text with every
// byte XOR-ed with a one-byte key. Record 0 is always "0"; an empty slot is
// "0".
namespace forage_file {

using TChoice = std::array<uint16_t, 4>;

// "User\<id>Forage", the id as unsigned decimal digits.
std::string FileName(uint32_t CharId);
// The key from the settings ("mall.forage_key").
uint8_t Key();

// The file's bytes for a choice.
std::string Encode(const TChoice& Choice, uint8_t Key);
// The first four records as ids; nothing unless they are four complete
// decimal numbers 0..65535 (what follows them is not looked at).
std::optional<TChoice> Decode(std::string_view Bytes, uint8_t Key);

// The character's file: nothing when it is missing; all zeros when it is
// there but not four numbers.
std::optional<TChoice> Read(uint32_t CharId);
// Written whole through a temporary file; false when it could not be, and
// the old file stays then.
bool Write(uint32_t CharId, const TChoice& Choice);

}  // namespace forage_file
