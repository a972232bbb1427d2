// Seeds of the trailing-index archive reader.
#include "fixtures/sound_writers.h"
#include "fuzz/seeds/seeds.h"
#include "fuzz/seeds/sound_seeds.h"

namespace fuzzseeds {

void WriteArchiveIndexSeeds(const std::string& root) {
  using fixtures::Bytes;
  const std::string t = "archive_index";
  // These two bytes are a 16-bit count of zero with no entries in front of it.
  WriteSeed(root, t, "empty", Bytes{0, 0});
  const Bytes several = fixtures::MakeTrailingIndexArchive({
      {"10000.map", Bytes{1, 2, 3}},
      {"10000.MAP", Bytes{4}},
      {"empty.ogg", {}},
      {"abcdefghijklmnop.ogg", Bytes{5}},
      {"long", Bytes{6}, 200},
  });
  WriteSeed(root, t, "several", several);
  Bytes countTooLarge = several;
  // The count sits in the last two bytes, low byte first. It goes from 5 to 7, two more than the
  // archive holds.
  fixtures::SetLe16(countTooLarge, countTooLarge.size() - 2, 7);
  WriteSeed(root, t, "count_too_large", countTooLarge);
}

}  // namespace fuzzseeds
