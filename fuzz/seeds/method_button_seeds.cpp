// Seeds of the command-button layout file's reader: whole, short and with
// counts that lie about what follows.
#include <string>

#include "fixtures/method_button_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

// Each later seed starts again from whole, so a changed count or cut does not carry over to the
// next one.
void WriteMethodButtonSeeds(const std::string& root) {
  const std::string t = "method_button_file";
  auto seed = [&](const std::string& name, const fixtures::MethodButtonFile& f) {
    const std::string s = fixtures::MethodButtonBytes(f);
    WriteSeed(root, t, name, fixtures::Bytes(s.begin(), s.end()));
  };
  fixtures::MethodButtonFile whole;
  whole.Layout = 2;
  whole.FastMove = 1;
  for (int32_t i = 0; i < 14; ++i)
    whole.Places[size_t(i)] = {-i * 1000, i * 7};
  seed("whole", whole);
  fixtures::MethodButtonFile f = whole;
  f.PlaceCount = 0;
  f.CutAt = 1;
  seed("layout_only", f);
  f = whole;
  f.PlaceCount = 7;
  seed("seven_places", f);
  f = whole;
  // One layout byte and 14 places of 8 bytes make 113, so the cut falls right after the last
  // place.
  f.CutAt = 113;
  seed("no_last_byte", f);
  f = whole;
  // 1 + 32 + 6 = 39 bytes: the layout byte, four places and six of the fifth place's eight bytes.
  f.CutAt = 1 + 8 * 4 + 6;
  seed("place_cut_in_two", f);
  f = whole;
  f.Layout = 3;
  f.FastMove = 9;
  seed("layout_3_fast_9", f);
}

}  // namespace fuzzseeds
