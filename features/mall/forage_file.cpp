/*
 * Turns a forage choice into four masked decimal records and back, and keeps them in one file per
 * character. Write encodes and Read decodes with the same settings key, so both sides have to
 * agree on it.
 */
#include "features/mall/forage_file.h"

#include <vector>

#include "platform/files.h"
#include "platform/settings.h"

namespace forage_file {

namespace {

// Four records of at most 256 bytes; anything far larger is not the file.
constexpr uint64_t kReadLimit = 64 * 1024;

// The limit is tested after each digit, so the sum cannot overflow on long input: "65535" passes
// and "65536" is refused.
std::optional<uint16_t> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  uint32_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + uint32_t(c - '0');
    if (v > 0xFFFF) return std::nullopt;
  }
  return uint16_t(v);
}

}  // namespace

std::string FileName(uint32_t CharId) {
  return "User\\" + std::to_string(CharId) + "Forage";
}

uint8_t Key() {
  return uint8_t(platform::ClientSettings().GetInt("mall.forage_key"));
}

std::string Encode(const TChoice& Choice, uint8_t Key) {
  std::string out;
  for (size_t k = 0; k < Choice.size(); ++k) {
    // Entry 0 is written as "0" whatever the choice holds. An id of 120 becomes an unmasked length
    // byte 3 and three masked digits.
    const std::string text = std::to_string(k == 0 ? 0 : Choice[k]);
    out.push_back(char(text.size()));
    for (const char c : text)
      out.push_back(char(uint8_t(c) ^ Key));
  }
  return out;
}

std::optional<TChoice> Decode(std::string_view Bytes, uint8_t Key) {
  TChoice choice{};
  size_t pos = 0;
  for (size_t k = 0; k < choice.size(); ++k) {
    if (pos >= Bytes.size()) return std::nullopt;
    const size_t len = uint8_t(Bytes[pos++]);
    // Compares with the bytes left; pos is never past the end, so the subtraction cannot wrap.
    if (Bytes.size() - pos < len) return std::nullopt;
    std::string text(Bytes.substr(pos, len));
    for (char& c : text)
      c = char(uint8_t(c) ^ Key);
    pos += len;
    const std::optional<uint16_t> id = Number(text);
    if (!id) return std::nullopt;
    choice[k] = *id;
  }
  return choice;
}

std::optional<TChoice> Read(uint32_t CharId) {
  std::vector<uint8_t> bytes;
  platform::ReadFailure why{};
  if (!platform::ReadWholeFile(FileName(CharId), bytes, kReadLimit, &why)) {
    // Only a missing file gives nothing, which lets the caller keep its earlier choice; other
    // failures give zeros.
    if (why == platform::ReadFailure::Missing) return std::nullopt;
    return TChoice{};
  }
  return Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), Key())
      .value_or(TChoice{});
}

bool Write(uint32_t CharId, const TChoice& Choice) {
  const std::string bytes = Encode(Choice, Key());
  return platform::CreateDir("User") &&
         platform::WriteFileAtomic(FileName(CharId), bytes.data(), bytes.size());
}

}  // namespace forage_file
