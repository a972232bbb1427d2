#include "features/housing/music_center.h"

#include <strings.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace {

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Sound effects and the preset's own file are not tracks, nor are files
// too short to be music.
bool Skipped(const std::string& file) {
  constexpr uint64_t kShortest = 35'000;
  const std::string_view name(file);
  if (name.size() >= 3 &&
      (SameText(name.substr(0, 3), "SEB") || SameText(name.substr(0, 3), "WAV")))
    return true;
  if (SameText(name, "BGM0011.WAV") || SameText(name, "9911.WAV")) return true;
  const std::optional<std::string> path = platform::ResolvePath("sound\\" + file);
  // A regular file of at most 35,000 bytes is no music.
  return !path || platform::IsRegularFile(*path, kShortest);
}

}  // namespace

void TMusicCenter::Scan() {
  Names.assign({"", "BGM0011", "BGM0047"});
  for (const std::string& file : platform::ListFiles("sound\\*.wav"))
    if (!Skipped(file) && file.size() > 4) Names.push_back(file.substr(0, file.size() - 4));
}

int32_t TMusicCenter::IndexOfName(std::string_view Name) const {
  for (size_t i = 1; i < Names.size(); ++i)
    if (SameText(Names[i], Name)) return int32_t(i);
  return 0;
}

std::string TMusicCenter::NameOf(int64_t Entry) const {
  return Entry >= 0 && size_t(Entry) < Names.size() ? Names[size_t(Entry)] : std::string();
}

TMusicCenter& MusicCenter() {
  static TMusicCenter centre = [] {
    TMusicCenter c;
    c.Scan();
    return c;
  }();
  return centre;
}
