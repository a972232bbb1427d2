// Seeds of the stall-name file reader: three names (one of them Big5, one
// empty), too few and too many lines, a last line without its CR LF, bare LF
// line ends and an empty file.
#include <string>
#include <vector>

#include "fixtures/stall_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteStallNameSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, const std::string& bytes) {
    WriteSeed(root, "stall_name_file", name, fixtures::Bytes(bytes.begin(), bytes.end()));
  };
  seed("three", fixtures::StallNameFileBytes({"Fine Swords", "\xa6\xdb\xb0\xca", ""}));
  seed("two", fixtures::StallNameFileBytes({"A", "B"}));
  seed("four", fixtures::StallNameFileBytes({"A", "B", "C", "D"}));
  seed("open_end", fixtures::StallNameFileBytes({"A", "B"}) + "C");
  seed("bare_lf", "A\nB\nC\n");
  seed("empty", "");
}

}  // namespace fuzzseeds
