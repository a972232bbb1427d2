#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The names of "sound\soundtabel.txt": read at every world entry and kept
// until the program ends.
struct TSoundTable {
  static constexpr int32_t kCapacity = 1'000;
  // Names 1 .. Names.size(), at most kCapacity.
  std::vector<std::string> Names;
  // The number of names read plus one (0 before the first read).
  int32_t Count = 0;
  // Name n (from 1); empty outside the table.
  std::string_view Name(int32_t n) const;
};

extern TSoundTable SoundTableNames;

// The table from the file's text: the first line is a heading and skipped;
// each further line is a name. Names past the capacity are ignored.
TSoundTable ParseSoundTable(std::string_view text);
