// Seeds of the city message log's files: records with junk after their
// texts, the same notice twice, a trailing partial record, a length byte past
// the text, and an empty file.
#include <string>

#include "fixtures/fixture_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

void PutTownMsg(fixtures::Bytes& out, uint8_t length, const std::string& text, uint64_t timeBits) {
  out.push_back(length);
  for (size_t i = 0; i < 100; ++i)
    out.push_back(i < text.size() ? uint8_t(text[i]) : uint8_t('#'));
  for (int i = 0; i < 8; ++i)
    out.push_back(uint8_t(timeBits >> (8 * i)));
}

}  // namespace

void WriteTownMsgLogSeeds(const std::string& root) {
  constexpr uint64_t kDay = 0x40E6760000000000ull;  // 46000.0
  fixtures::Bytes log;
  PutTownMsg(log, 19, "Received tax200gold", kDay);
  PutTownMsg(log, 19, "Received tax200gold", kDay);
  PutTownMsg(log, 8, "Mine fire", kDay + 1);
  WriteSeed(root, "town_msg_log", "repeats", log);
  const fixtures::Bytes cut(log.begin(), log.end() - 40);
  WriteSeed(root, "town_msg_log", "partial", cut);
  fixtures::Bytes odd;
  PutTownMsg(odd, 250, "long", 0x7FF8000000000000ull);  // NaN time
  WriteSeed(root, "town_msg_log", "odd", odd);
  WriteSeed(root, "town_msg_log", "empty", {});
}

}  // namespace fuzzseeds
