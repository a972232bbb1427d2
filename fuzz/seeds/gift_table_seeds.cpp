// Seeds of the gift exchange table reader: two cards, a blank entry, a file
// shorter than its count, a card without gifts, a repeated card and an empty
// file.
#include <string>

#include "fixtures/gift_card_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteGiftTableSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, const fixtures::Bytes& bytes) {
    WriteSeed(root, "gift_table", name, bytes);
  };
  const fixtures::GiftCardEntry card{41001, 3, {{20001, 1}, {20002, 120}}};
  const fixtures::GiftCardEntry other{41002, 1, {{20003, 4}}};
  seed("two", fixtures::GiftTableFileBytes({card, other}));
  seed("blank", fixtures::GiftTableFileBytes({card, {}, other}));
  seed("short", fixtures::GiftTableFileBytes({card}, 5));
  seed("no_gifts", fixtures::GiftTableFileBytes({{41003, 0, {}}}));
  seed("repeated", fixtures::GiftTableFileBytes({card, other, card}));
  seed("empty", {});
}

}  // namespace fuzzseeds
