// Seeds of the washing machine's and the point exchange's replies: the
// three repair notices with and without the day's flag, one cut before its
// flag; the server's opening with pieces dropped, washed and closed; rates
// of 0, 10 and the largest, typed points under and over the purse's cap,
// the result and the five fee notices, one cut short.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

std::string Le32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

}  // namespace

void WriteHouseServiceRepliesSeeds(const std::string& root) {
  const auto seed = [&](const char* target, const std::string& name,
                        const std::vector<SeedChunk>& chunks) {
    WriteSeed(root, target, name, SeedInput(chunks));
  };
  // 88/35 from the kind on: kind, item, the day's flag.
  const std::string vest("\x01\x14\x0B", 3);
  seed("washer_notice", "notices",
       {{0, vest + '\x01'},
        {0, "\x02"},
        {0, std::string("\x03\x14\x0B\x00", 4)},
        {0, "\x03\x14\x0B\x01"}});
  seed("washer_notice", "cut", {{0, "\x01\x14\x0B"}, {0, ""}, {0, "\x07\x01\x02\x03"}});
  // 104/4, then pieces (slot, item, wear), OK and the close.
  seed("washer_opening", "wash",
       {{0, ""}, {1, std::string("\x02\x00\x14\x03\x00\x33\x04\x01\x05", 9)}, {2, ""}});
  seed("washer_opening", "same_slot",
       {{0, "\x09"}, {1, std::string("\x02\x00\x0A\x02\x00\x0A\x05\x03\x00", 9)}, {3, ""}});
  seed("washer_opening", "four",
       {{0, ""},
        {1, std::string("\x01\x00\x05\x02\x00\x06\x03\x00\x07\x04\x00\x08", 12)},
        {4, std::string("\x03\x00\x00\x01", 4)},
        {2, ""}});
  seed("exchange_replies", "rates",
       {{0, Le32(10)}, {3, "20"}, {1, Le32(1200) + Le32(200)}, {0, Le32(0)}, {3, "9999"}});
  seed("exchange_replies", "cap",
       {{1, Le32(9'999'000) + Le32(0)}, {0, Le32(0xFFFFFFFF)}, {3, "9999"}});
  seed("exchange_replies", "fees",
       {{2, "\x01"},
        {2, "\x02" + Le32(7)},
        {2, "\x03" + Le32(7) + Le32(5000)},
        {2, "\x04" + Le32(7) + Le32(400)},
        {2, "\x05"},
        {2, "\x03\x01"},
        {0, std::string("\x0A\x00", 2)}});
}

}  // namespace fuzzseeds
