// Seeds of the mall's saved-list reader: a whole list, one cut inside a
// line, one with a bad marker and one of odd line lengths.
#include <string>

#include "fixtures/mall_saved_list_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteMallSavedListSeeds(const std::string& root) {
  auto put = [&](const std::string& name, const std::string& s) {
    WriteSeed(root, "mall_saved_list", name, fixtures::Bytes(s.begin(), s.end()));
  };
  const auto lines = fixtures::SavedListLines({{11, 1, 1, 1}, {72, 7, 2, 1}, {33, 3, 3, 1}});
  const std::string whole = fixtures::SavedListFile(lines);
  put("whole", whole);
  put("cut_line", whole.substr(0, whole.size() - 1));
  auto bad = lines;
  bad[0] = 7;
  put("bad_marker", fixtures::SavedListFile(bad));
  put("odd_lengths", std::string("\x00\x01\x5d\x03\x01\x02\x03", 7) + whole);
}

}  // namespace fuzzseeds
