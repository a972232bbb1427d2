// Seeds of the news text: twelve records, a short text, a kind that is not a
// number, long and double-byte titles.
#include <string>

#include "fixtures/news_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteNewsTextSeeds(const std::string& root) {
  const auto put = [&](const std::string& name, const std::string& s) {
    WriteSeed(root, "news_text", name, fixtures::Bytes(s.begin(), s.end()));
  };
  const std::string whole = fixtures::NewsText(fixtures::SampleNewsRecords());
  put("twelve", whole);
  put("short", whole.substr(0, whole.size() / 2));
  put("kind_word", fixtures::NewsText({{"https://a", "two", "n", "t"}}));
  put("titles", fixtures::NewsText({{"https://a", "1", "n", std::string(23, 't')},
                                    {"file:///x", "-4", "", std::string(19, 't') + "\xA4\xA4zz"}}));
}

}  // namespace fuzzseeds
