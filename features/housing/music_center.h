#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The music centre's list of house tracks: entry 0 empty, 1 the preset
// "BGM0011", 2 "BGM0047", then the wave files found under "sound\" (each
// name less its extension). Its window comes later; the house music reply
// reads the list and sets the entry that plays.
class TMusicCenter {
 public:
  // Lists the folder again.
  void Scan();
  // The first entry 1..Count whose name equals Name ignoring letter case;
  // 0 when none.
  int32_t IndexOfName(std::string_view Name) const;
  // Entry 0..Count's name; empty for any other entry.
  std::string NameOf(int64_t Entry) const;
  uint16_t Count() const { return uint16_t(Names.size() - 1); }

  std::vector<std::string> Names{"", "BGM0011", "BGM0047"};
  int32_t Current = 0;
  uint8_t Busy = 0;
  bool Playing = false;  // the play indicator
};

// The house's music centre, its list made on first use.
TMusicCenter& MusicCenter();
