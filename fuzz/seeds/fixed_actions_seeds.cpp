// Seeds of the fixed action texts' reader.
#include <string>
#include <vector>

#include "fixtures/fixed_action_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteFixedActionsSeeds(const std::string& root) {
  using fixtures::FixedActionRecord;
  using fixtures::MakeFixedActionFile;
  const std::string t = "fixed_actions";
  // Both records carry id 7, and the second has an empty last text, so one seed covers a repeated
  // id and a zero-length string.
  const fixtures::Bytes two = MakeFixedActionFile({{7, "Sale starts", "Sale over"}, {7, "x", ""}});
  WriteSeed(root, t, "two", two);
  WriteSeed(root, t, "none", MakeFixedActionFile({}, 0));
  WriteSeed(root, t, "negative", MakeFixedActionFile({{1, "a", "b"}}, -1));
  // The count is given apart from the records: 0x7FFFFFFF goes with a single one, so the reader
  // has to stop at the end of the data.
  WriteSeed(root, t, "count_past_records", MakeFixedActionFile({{1, "a", "b"}}, 0x7FFFFFFF));
  WriteSeed(root, t, "cut_in_text", fixtures::Truncated(two, 10));
  std::vector<FixedActionRecord> many;
  // Ids run from 1 to 25 and the second text grows with them: k = 1 gives 255 times 'b' and one
  // 'z', k = 25 gives 255 times 'z' and 25 more.
  for (uint16_t k = 1; k <= 25; ++k)
    many.push_back({k, std::string(255, char('a' + k % 26)), std::string(k, 'z')});
  WriteSeed(root, t, "twenty_five_long", MakeFixedActionFile(many));
}

}  // namespace fuzzseeds
