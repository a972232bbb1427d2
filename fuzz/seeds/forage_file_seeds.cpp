// Seeds of the forage file reader: a choice, three records, a word, an id too
// large and a cut record.
#include <string>

#include "fixtures/forage_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteForageFileSeeds(const std::string& root) {
  auto put = [&](const std::string& name, const std::string& s) {
    WriteSeed(root, "forage_file", name, fixtures::Bytes(s.begin(), s.end()));
  };
  const std::string whole = fixtures::ForageChoiceFile(34017, 0, 1001);
  put("whole", whole);
  put("three_records", fixtures::ForageFile({"0", "34017", "0"}));
  put("word", fixtures::ForageFile({"0", "bone", "0", "0"}));
  put("too_large", fixtures::ForageFile({"0", "70000", "0", "0"}));
  put("cut_record", whole.substr(0, whole.size() - 2));
}

}  // namespace fuzzseeds
