// Seeds of the music centre's per-character file: the line the window
// writes, a stopped house, a signed and an over-long number, text without a
// number, and an empty file.
#include <string>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteMusicCenterFileSeeds(const std::string& root) {
  auto put = [&](const std::string& name, const std::string& s) {
    WriteSeed(root, "music_center_file", name, fixtures::Bytes(s.begin(), s.end()));
  };
  put("entry", "12\r\n");
  put("stopped", "0\r\n");
  put("signed", " \t-7 and more\r\n3\r\n");
  put("long", "12345678901234567890\r\n");
  put("text", "track\r\n");
  put("empty", "");
}

}  // namespace fuzzseeds
