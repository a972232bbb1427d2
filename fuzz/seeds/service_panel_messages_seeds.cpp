// Seeds of the service panels' replies: the bottle stores full, cut short
// and at the top of the 32-bit range, the balance window's steps and
// conversions, the lucky-star replies in both layouts and cut short, the bet
// information, the refusal codes, and bets of every constellation and grade.
#include <string>
#include <vector>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

constexpr uint8_t kStores = 0;
constexpr uint8_t kBetState = 1, kBetPlaced = 2, kBetCanceled = 3, kBetInfo = 4, kRefused = 5;
constexpr uint8_t kBalance = 6;
constexpr uint8_t kPlaceBet = 7;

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
}

}  // namespace fuzzseeds
