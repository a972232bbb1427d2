#include "hud/chat_emoticons.h"

#include <array>
#include <cstdint>

const std::array<std::string_view, 31> ChatEmoticonNames = {
    "",        "Doubt",    "Shy",         "V-brows",      "Line",         "XD",      "Weep",
    "Laugh",   "Doubt",    "No words",    "Bites",        "Puppy eyes",   "Unusual", "Joy",
    "Cry",     "Angry",    "Bad mood",    "Smoking",      "Finger cross", "Stupefy", "Lonely",
    "Whistle", "Startled", "Spit it out", "Popping vein", "Sweating",     "Shame",   "Tongue",
    "Huh",     "Doze off", "Confused"};

std::string EmoticonPictureName(int32_t N) {
  return "icon_expre_" + std::to_string(N);
}

int32_t EmoticonAt(std::string_view Text, size_t Pos) {
  if (Pos + 1 >= Text.size()) return 0;
  // Every byte pair's code, the first of the list where two share a pair:
  // the wrapping of a long line asks for each of its positions many times.
  static const std::array<uint8_t, 65536> codeOfPair = [] {
    std::array<uint8_t, 65536> table{};
    for (size_t k = ChatEmoticonCodes.size() - 1; k >= 1; --k) {
      const std::string_view code = ChatEmoticonCodes[k];
      table[size_t(uint8_t(code[0])) << 8 | uint8_t(code[1])] = uint8_t(k);
    }
    return table;
  }();
  return codeOfPair[size_t(uint8_t(Text[Pos])) << 8 | uint8_t(Text[Pos + 1])];
}

int64_t FindEmoticonRun(std::string_view Text) {
  int32_t followed = 0;  // the first code met
  size_t last = 0;
  int32_t run = 0;
  size_t i = 0;
  while (i + 1 < Text.size()) {
    const int32_t k = EmoticonAt(Text, i);
    if (k == 0) {
      ++i;
      continue;
    }
    if (followed == 0) followed = k;
    if (k == followed) {
      run = (run > 0 && i == last + 2) ? run + 1 : 1;
      last = i;
      if (run == 4) return int64_t(i);
    }
    // A code is read as a whole, so "====" holds two copies of "==".
    i += 2;
  }
  return -1;
}

bool CollapseEmoticonRun(std::string& Text) {
  const int64_t at = FindEmoticonRun(Text);
  if (at < 0) return false;
  Text.erase(size_t(at), 2);
  return true;
}
