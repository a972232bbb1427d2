#pragma once
#include <cstdint>
#include <string_view>

// What the chat log is told when an activity flag is switched: the text for
// off (value 0) and for on (value 1); an empty text tells nothing.
struct TActivityTextPair {
  std::string_view Off;
  std::string_view On;
};

struct TActivityTexts {
  static constexpr int32_t kCount = 25;
  // The pair of flag 0..24; an empty pair for any other number.
  static const TActivityTextPair& Pair(int32_t flag);
};
