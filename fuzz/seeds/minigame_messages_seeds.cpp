// Seeds of the mini-game families: starts of the landed and other types,
// short starts, the end, the refusals, the egg machine's replies with prize
// indexes inside and outside its list, the claw machine's and the slot
// machines' replies, the throw game's starts, the boards' notice, the
// turn-card game's deals and spins, the boxing machine's and the reel
// boards' replies, the table games' replies, the water duel's hall and
// match replies and five in a row's hall, seats, moves and end. The first
// byte picks the major (0 57, 1 58, 2 59, 3 60, 4 61, 5 71, 6 106).
#include <initializer_list>
#include <string>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteMiniGameMessagesSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, std::initializer_list<int> bytes) {
    fixtures::Bytes b;
    for (int v : bytes)
      b.push_back(uint8_t(v));
    WriteSeed(root, "minigame_messages", name, b);
  };
  seed("start_mice", {0, 1, 3, 0x5F, 0x4A, 0});
  seed("start_turtle", {0, 1, 3, 0x08, 0x46, 0});
  seed("start_egg", {0, 1, 6, 0, 0, 0});
  seed("start_egg2", {0, 1, 37, 0, 0, 0});
  seed("start_snow_short", {0, 1, 31, 1, 0});
  seed("start_telescope", {0, 1, 24, 5, 0, 9, 0});
  seed("start_zero", {0, 1, 0});
  seed("start_far", {0, 1, 250, 1, 1, 1, 1});
  seed("end", {0, 2});
  seed("refused", {0, 3, 2});
  seed("egg_prize", {5, 6, 1, 4});
  seed("egg_prize_out", {5, 6, 1, 13});
  seed("egg_refused", {5, 37, 2});
  seed("egg_ack", {5, 6, 3});
  seed("board_notice", {5, 12, 5});
  seed("prize_cut", {5, 6});
  seed("chess", {3, 4, 255});
  seed("lotto", {4, 3, 1});
  seed("lotto_refusal", {4, 5, 1});
  seed("lotto_drawn", {4, 4});
  seed("dice", {2, 2, 7, 1, 2});
  seed("start_claw", {0, 1, 7, 0, 0, 0});
  seed("claw_prize", {5, 7, 3, 0x39, 0x30, 0, 0});
  seed("claw_prize_cut", {5, 7, 3, 1});
  seed("claw_refused", {5, 7, 2});
  seed("start_slots", {0, 1, 8, 0, 0, 0});
  seed("slots_result", {5, 8, 1, 3, 5, 9, 13, 2});
  seed("slots_stop_out", {5, 10, 1, 3, 5, 17, 13, 2});
  seed("slots_index_out", {5, 19, 1, 11, 1, 1, 1});
  seed("slots_refused", {5, 8, 2});
  seed("start_throw", {0, 1, 1, 0x0B, 0x2B, 0, 1});
  seed("start_throw_stage50", {0, 1, 1, 0x0B, 0x2B, 0, 50});
  seed("start_throw_short", {0, 1, 1, 0x0B, 0x2B, 0});
  seed("start_water", {0, 1, 41, 0, 0, 0});
  seed("water_list", {6, 11, 1, 2, 0, 77, 0, 0, 0, 88, 0, 0, 0});
  seed("water_list_cut", {6, 11, 1, 0xDC, 0x05, 77, 0});
  seed("water_seat", {6, 11, 3, 1, 1, 88, 0, 0, 0});
  seed("water_seat_out", {6, 11, 3, 17, 3, 88, 0, 0, 0});
  seed("water_left", {6, 11, 4, 1, 2});
  seed("water_stake", {6, 11, 7, 1, 4});
  seed("water_table_start", {6, 11, 5, 1});
  seed("water_deal", {6, 11, 8, 1,  0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4,
                      0, 0,  0, 11, 0, 0, 0, 5, 0, 0, 0, 7, 0, 0, 0});
  seed("water_deal_out", {6, 11, 8, 12, 0, 0, 0, 2,  0, 0, 0, 3, 0, 0, 0, 4,
                          0, 0,  0, 11, 0, 0, 0, 64, 0, 0, 0, 9, 0, 0, 0});
  seed("water_placed", {6, 11, 9, 1, 2, 0, 0, 0, 3, 0, 0, 0, 11, 0, 0, 0, 1, 0,
                        0, 0,  2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0,  0, 5, 0, 0, 0});
  seed("water_wet", {6, 11, 10, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0});
  seed("water_look", {6, 11, 11, 2, 7, 9});
  seed("water_result", {6, 11, 13, 4, 1});
  seed("water_result_bare", {6, 11, 13});
  seed("water_back", {6, 11, 15});
  seed("start_cards", {0, 1, 30, 0, 0, 0});
  seed("cards_deal", {0,   14,  1,   1,   46,  47,  91,  92,  93,  94,  0,  12,
                      136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 255});
  seed("cards_deal_short", {0, 14, 1, 1, 46, 47});
  seed("cards_double", {0, 14, 2, 0});
  seed("cards_space", {0, 14, 4, 1});
  seed("cards_spin", {5, 30, 3, 20, 2});
  seed("cards_spin_out", {5, 30, 3, 21, 1});
  seed("cards_refused", {5, 30, 2});
  seed("start_boxing", {0, 1, 9, 0, 0, 0});
  seed("boxing_prize", {5, 9, 4, 0x39, 0x30, 0, 0});
  seed("boxing_refused", {5, 9, 2});
  seed("start_reels", {0, 1, 11, 0, 0, 0});
  seed("reels_prize", {5, 11, 3, 3, 1, 3, 2});
  seed("reels_bonus", {5, 14, 4, 3, 1, 1, 1, 1});
  seed("reels_stop_out", {5, 12, 3, 2, 2, 9, 4});
  seed("reels_slot_out", {5, 12, 3, 11, 1, 1, 1});
  seed("start_five", {0, 1, 18, 0, 0, 0});
  seed("five_list", {0, 11, 1, 2, 0, 0x88, 0x13, 0, 0, 0x5A, 0x1B, 0, 0});
  seed("five_list_long", {0, 11, 1, 0xFF, 0xFF, 1, 0, 0, 0});
  seed("five_stake", {0, 11, 2, 3, 2});
  seed("five_sit", {0, 11, 3, 1, 2, 0x5A, 0x1B, 0, 0});
  seed("five_sit_out", {0, 11, 3, 17, 3, 1, 0, 0, 0});
  seed("five_start", {0, 11, 5, 1});
  seed("five_move", {0, 11, 6, 1, 1, 112});
  seed("five_move_out", {0, 11, 6, 1, 2, 230});
  seed("five_over", {0, 11, 6, 2, 1, 7, 22, 37, 52, 67});
  seed("five_leave", {0, 11, 4, 1, 2});
  seed("start_snow", {0, 1, 31, 0, 0, 0, 0});
  seed("start_robots", {0, 1, 23, 0, 0, 0});
  seed("start_robots_alt", {0, 1, 23, 0x10, 0x27, 0});
  seed("start_puzzle", {0, 1, 39, 0, 0, 0});
  seed("start_race", {0, 1, 43, 0, 0, 0});
}

}  // namespace fuzzseeds
