#include "features/events/movie.h"

#include "platform/display_globals.h"
#include "platform/singletons.h"

TMovie* Movie = nullptr;
uint8_t MovieOwnMap = 0;
uint8_t MovieJrpFlag = 0;
std::deque<std::string>* MovieQueue = nullptr;
[[maybe_unused]] const bool kTrackedMovieQueue = platform::TrackSingleton("MovieQueue", MovieQueue);

TMovieLinks& MovieLinks() {
  static TMovieLinks links;
  return links;
}

bool MovieHasPoseRole() {
  if (!Movie) return false;
  for (const uint32_t id : Movie->RoleIds)
    if (id >= 99901 && id <= 99904) return true;
  return false;
}

bool IsPlainMovieName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80) {
      // The trail byte of a two-byte character is never a separator.
      if (++i >= name.size()) return false;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':' || c < 0x20) return false;
  }
  return true;
}

std::string MovieFilePath(std::string_view name) {
  return ExeDir + "sty\\" + std::string(name) + ".sty";
}
