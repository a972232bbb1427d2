// Seeds of the guide name file: the sample's 42 entries, a line without a
// comma, a line without a number, a 43rd entry, commas in a caption.
#include <string>
#include <vector>

#include "fixtures/sample_guide.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteGuideNamesSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, const std::string& text) {
    WriteSeed(root, "guide_names", name, fixtures::Bytes(text.begin(), text.end()));
  };
  using fixtures::GuideNameLine;
  seed("sample", fixtures::GuideNameFileText(fixtures::SampleGuideNames()));
  seed("no_comma", fixtures::GuideNameFileText({{"1", "10"}, {"2", "15", false}}));
  seed("no_number", fixtures::GuideNameFileText({{"", "10"}, {"x2", "15"}}));
  std::vector<GuideNameLine> long_list = fixtures::SampleGuideNames();
  long_list.push_back({"43", "999"});
  seed("forty_three", fixtures::GuideNameFileText(long_list));
  seed("commas", fixtures::GuideNameFileText({{"-7", "1,2,3"}, {"99999999999", "x"}}));
}

}  // namespace fuzzseeds
