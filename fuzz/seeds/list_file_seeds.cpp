// Seeds of the list-file reader.
#include "fuzz/seeds/pack_seeds.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteListFileSeeds(const std::string& root) {
  WriteSeed(root, "list_file", "icon_life", fixtures::MakeListFile({"Icon_Life"}, "title", "2"));
  WriteSeed(root, "list_file", "several",
            fixtures::MakeListFile({"Sky_1", "", "NormalPanel", "Anim_load0"}, "pictures", "-4"));
  WriteSeed(root, "list_file", "not_a_number", fixtures::MakeListFile({"A"}, "title", "two"));
  const std::string lf = "title\n$1F\nA\nB";
  WriteSeed(root, "list_file", "lf_hex", fixtures::Bytes(lf.begin(), lf.end()));
}

}  // namespace fuzzseeds
