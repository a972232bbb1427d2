// Seeds of the service panels' replies: the bottle stores full, cut short
// and at the top of the 32-bit range, the balance window's steps and
// conversions, the lucky-star replies in both layouts and cut short, the bet
// information, the refusal codes, and bets of every constellation and grade;
// the gift replies whole and cut short, the drive store, the storehouse's
// stocks and notices, the fusion result, the cage answer, the battle
// outcome's and the share card's replies.
#include <string>
#include <vector>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

constexpr uint8_t kStores = 0;
constexpr uint8_t kBetState = 1, kBetPlaced = 2, kBetCanceled = 3, kBetInfo = 4, kRefused = 5;
constexpr uint8_t kBalance = 6;
constexpr uint8_t kPlaceBet = 7;
constexpr uint8_t kReply104 = 8, kReply39 = 9, kOther = 10;

void Seed(const std::string& root, const std::string& name, const std::vector<SeedChunk>& chunks) {
  WriteSeed(root, "service_panel_messages", name, SeedInput(chunks));
}

std::string Le32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

}  // namespace

void WriteServicePanelMessagesSeeds(const std::string& root) {
  Seed(root, "stores_and_transfusions",
       {{kStores, Le32(1'000) + Le32(600)},
        {kBalance, "\x04\x0d\x1c\x01\x03"},
        {kStores, Le32(1'000)},
        {kStores, Le32(0xFFFFFFFF) + Le32(0x80000000)},
        {kBalance, "\xfd\x0e\x1d"}});
  Seed(root, "lucky_star",
       {{kBetState, std::string("\x04\x07\x15\x05\x01", 5)},
        {kBetPlaced, std::string("\x0a\x03\x14\x00\x00\x01", 6)},
        {kBetInfo, std::string("\x0c", 1)},
        {kBetCanceled, ""},
        {kRefused, "\x01"},
        {kRefused, "\x02"},
        {kRefused, "\x09"}});
  Seed(root, "lucky_star_cut",
       {{kBetState, "\x06\x09"},
        {kBetPlaced, "\x01\x01\x01\x01\x01"},
        {kBetInfo, ""},
        {kRefused, ""},
        {kBetState, "\x0d\xff\xff\xff\xff"}});
  Seed(root, "bets", {{kPlaceBet, "\x00\x11\x2c\x7f\xf3\xff\x8d"}});
  Seed(root, "gift_replies",
       {{kReply104, std::string("\x17\x01", 2)},
        {kReply104, std::string("\x17\x02", 2) + Le32(9'101)},
        {kReply104, std::string("\x17\x03\x01", 3)},
        {kReply104, std::string("\x17\x04\x07", 3)},
        {kReply104, std::string("\x17\x04", 2)},
        {kReply104, std::string("\x02", 1) + Le32(80'000'000)},
        {kReply104, std::string("\x03\x01", 2) + Le32(5)},
        {kReply104, std::string("\x01", 1)},
        {kReply104, std::string("\x18\x34\x12\x02", 4)},
        {kReply104, std::string("\x13\x02\x00\x03", 4)}});
  Seed(root, "storehouse",
       {{kReply104, std::string("\x08", 1)},
        {kReply39, std::string("\x45", 1) + Le32(120) + Le32(340) + Le32(56)},
        {kReply39, std::string("\x49\x0c\x11\x00\x01\x00", 6)},
        {kReply39, std::string("\x49\x0b\x05Mia\x00\x00", 7)},
        {kReply39, std::string("\x46", 1)},
        {kReply39, std::string("\x45\x01", 2)}});
  Seed(root, "other_replies",
       {{kOther, std::string("\x00", 1) + Le32(20'499)},
        {kOther, std::string("\x00\x01", 2)},
        {kOther, std::string("\x01\x02\x01\x00", 4)},
        {kOther, std::string("\x02\x01\x05", 3)},
        {kOther, std::string("\x03\x01\x02", 3)},
        {kOther, std::string("\x04\x01", 2) + Le32(30'000)}});
}

}  // namespace fuzzseeds
