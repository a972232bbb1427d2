#pragma once
#include <cstdint>
#include <string_view>

// Character tests on 1-based byte positions of a Big5 string, shared by the
// editor and the memo. A byte of $80 or above starts a two-byte character.
// Limit is the length the caller counts (it may differ from the string's
// while a window has set it); bytes beyond the string read as 0.
namespace charpos {

inline uint8_t ByteAt(std::string_view S, int64_t Pos) {
  if (Pos < 1 || Pos > int64_t(S.size())) return 0;
  return uint8_t(S[size_t(Pos - 1)]);
}

// Walks from byte 1 while below Pos; answers where the walk lands.
inline int64_t WalkTo(std::string_view S, int64_t Pos) {
  int64_t i = 1;
  while (i < Pos)
    i += ByteAt(S, i) >= 0x80 ? 2 : 1;
  return i;
}

inline bool IsCharStart(std::string_view S, int64_t Limit, int64_t Pos) {
  if (S.size() < 2 || Pos < 2 || Limit < Pos) return true;
  return WalkTo(S, Pos) == Pos;
}

inline bool IsCharEnd(std::string_view S, int64_t Limit, int64_t Pos) {
  if (Pos < 1 || Limit < Pos) return false;
  const int64_t i = WalkTo(S, Pos);
  return i == Pos + 1 || (i == Pos && ByteAt(S, Pos) < 0x80);
}

inline int32_t CharSizeBefore(std::string_view S, int64_t Limit, int64_t Pos) {
  if (Pos <= 0 || Limit < Pos) return 0;
  if (IsCharStart(S, Limit, Pos)) return 1;
  return Pos < 2 ? int32_t(Pos) : 2;
}

// A lone lead byte at the very end is one byte.
inline int32_t CharSizeAfter(std::string_view S, int64_t Limit, int64_t Pos) {
  if (Pos < 0 || Pos >= Limit) return 0;
  if (IsCharEnd(S, Limit, Pos + 1)) return 1;
  return Limit - Pos < 2 ? int32_t(Limit - Pos) : 2;
}

}  // namespace charpos
