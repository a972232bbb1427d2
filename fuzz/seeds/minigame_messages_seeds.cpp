// Seeds of the mini-game families: starts of the landed and other types,
// short starts, the end, the refusals, the egg machine's replies with prize
// indexes inside and outside its list, the claw machine's and the slot
// machines' replies, the throw game's starts, the boards' notice, the
// turn-card game's deals and spins, the boxing machine's and the reel
// boards' replies, the card game's reveals and replies, the dig-hole game's
// replies, the table games' replies, the water duel's hall and match
// replies, five in a row's hall, seats, moves and end, and the starts of the
// lucky, pumpkin, second claw, hunting, brawl and beer games. The first
// boards' replies, the table games' replies, the water duel's hall and
// match replies, five in a row's hall, seats, moves and end and the jewel
// duel's hall, swaps, marks, boards, refills and results. The first
// match replies, five in a row's hall, seats, moves and end, and the
// quizzes' questions, results, rankings and winners. The first
// byte picks the major (0 57, 1 58, 2 59, 3 60, 4 61, 5 71, 6 106).
// boards' replies, the table games' replies, the water duel's hall and
// match replies, five in a row's hall, seats, moves and end, and the
// cat-and-dog duel's hall lists, start question and match replies with
// tables, sides and items inside and outside their ranges. The first byte
// picks the major (0 57, 1 58, 2 59, 3 60, 4 61, 5 71, 6 106, 7 104).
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
  seed("start_lucky", {0, 1, 13, 0xE3, 0x39, 0});
  seed("start_pumpkin", {0, 1, 17, 0, 0, 0});
  seed("start_claw2", {0, 1, 36, 0, 0, 0});
  seed("start_claw2_short", {0, 1, 36});
  seed("start_hunt", {0, 1, 4, 0, 0, 0});
  seed("start_brawl", {0, 1, 2, 0xF9, 0x2A, 0});
  seed("start_brawl_no_lives", {0, 1, 2, 0xF9, 0x2A, 0xFF});
  seed("start_beer", {0, 1, 38, 0, 0, 0});
  seed("start_cards", {0, 1, 16, 0, 0, 0});
  seed("cards_begin", {0, 9, 5});
  seed("cards_pick", {0, 9, 3, 2, 7, 1});
  seed("cards_pick_out", {0, 9, 3, 9, 14, 5});
  seed("cards_all", {0, 9, 4, 1, 2, 3, 4, 5, 6, 7, 8});
  seed("cards_all_out", {0, 9, 4, 1, 2, 3, 4, 5, 6, 7, 99});
  seed("cards_refused", {5, 16, 2});
  seed("cards_consolation", {5, 16, 4, 0x39, 0x30, 0, 0});
  seed("start_dig", {0, 1, 20, 0, 0, 0});
  seed("dig_empty", {5, 20, 1});
  seed("dig_refused", {5, 20, 2});
  seed("dig_prize", {5, 20, 3, 0x39, 0x30, 0, 0, 1});
  seed("dig_prize_cut", {5, 20, 4, 0x39});
  seed("start_catdog", {0, 1, 42, 0, 0, 0});
  seed("catdog_tables",
       {7, 11, 1, 2, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0x5A, 0x1B, 0, 0, 16, 1, 0, 0, 0, 2, 0, 0, 0});
  seed("catdog_table_out", {7, 11, 1, 2, 1, 0, 0, 0, 17, 1, 0, 0, 0, 2, 0, 0, 0});
  seed("catdog_players", {7, 11, 1, 1, 2, 0, 0, 0, 1, 0, 9, 0, 0, 0, 0xDD, 0x05, 9, 0, 0, 0});
  seed("catdog_count_long", {7, 11, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0});
  seed("catdog_ask", {7, 11, 2, 0x5A, 0x1B, 0, 0});
  seed("catdog_start", {7, 12, 1, 1, 1, 0xCD, 0xFF, 0xFF, 0xFF});
  seed("catdog_start_out", {7, 12, 1, 17, 3, 0, 0, 0, 0});
  seed("catdog_charge", {7, 12, 2, 1});
  seed("catdog_throw", {7, 12, 3, 100, 100, 0});
  seed("catdog_next", {7, 12, 4, 2, 0x31, 0, 0, 0});
  seed("catdog_next_out", {7, 12, 4, 0, 0, 0, 0, 0});
  seed("catdog_winner", {7, 12, 5, 1});
  seed("catdog_item", {7, 12, 6, 1, 1});
  seed("catdog_item_out", {7, 12, 6, 2, 4});
  seed("catdog_left", {7, 12, 254, 1, 0, 0, 0});
  seed("catdog_leave", {7, 12, 255});
  const auto grid = [&](const std::string& name, std::initializer_list<int> head, int32_t cells,
                        int32_t width, int32_t bad) {
    fixtures::Bytes b;
    for (int v : head)
      b.push_back(uint8_t(v));
    for (int32_t i = 0; i < cells; ++i) {
      const uint8_t k = i == bad ? 9 : uint8_t(1 + i % 6);
      b.push_back(k);
      for (int32_t w = 1; w < width; ++w)
        b.push_back(0);
    }
    WriteSeed(root, "minigame_messages", name, b);
  };
  seed("start_jewel", {0, 1, 44, 0, 0, 0});
  seed("jewel_list", {6, 10, 1, 2, 0, 77, 0, 0, 0, 88, 0, 0, 0});
  seed("jewel_seat", {6, 10, 3, 1, 1, 88, 0, 0, 0});
  seed("jewel_seat_out", {6, 10, 3, 17, 0, 88, 0, 0, 0});
  seed("jewel_stake", {6, 10, 2, 1, 3});
  seed("jewel_table_start", {6, 10, 5, 1});
  grid("jewel_board", {6, 10, 8}, 49, 4, -1);
  grid("jewel_board_out", {6, 10, 8}, 49, 4, 30);
  grid("jewel_board_cut", {6, 10, 8}, 20, 4, -1);
  grid("jewel_refill", {6, 10, 9}, 49, 1, -1);
  grid("jewel_refill_out", {6, 10, 9}, 49, 1, 48);
  grid("jewel_marks", {6, 10, 7, 3}, 49, 1, 10);
  seed("jewel_swapped", {6, 10, 6, 7, 3, 6, 7, 4, 5});
  seed("jewel_swapped_out", {6, 10, 6, 8, 3, 6, 0, 4, 7});
  seed("jewel_refused", {6, 10, 10});
  seed("jewel_remove_now", {6, 10, 13});
  seed("jewel_end_pending", {6, 10, 14});
  seed("jewel_counter", {6, 10, 12, 1, 3, 0, 0, 0});
  seed("jewel_result", {6, 10, 11, 3});
  seed("jewel_result_out", {6, 10, 11, 0});
  seed("quiz_open", {0, 8, 3});
  seed("quiz_question", {0, 8, 1, 3, 2, 2, 'Q', '?', 1, 'a', 1, 'b', 1, 'c', 1, 'd'});
  seed("quiz_question_cut", {0, 8, 1, 3, 2, 2, 'Q', '?', 1, 'a', 9, 'b'});
  seed("quiz_ranking", {0, 8, 2, 20, 1, 0, 0, 0, 2, 0, 0, 0});
  seed("quiz_result", {0, 8, 5, 2, 5, 1});
  seed("quiz_result_out", {0, 8, 5, 9, 0, 3});
  seed("quiz_text", {0, 8, 7, 3, 'a', 'b', 'c'});
  seed("quiz_notice", {0, 8, 8, 1});
  seed("quiz_winners", {0, 8, 10, 2, 3, 'A', 'n', 'n', 7, 'B'});
  seed("quiz_reselect", {0, 8, 11});
  seed("zone_open", {0, 10, 1});
  seed("zone_question", {0, 10, 3, 2, 'Q', '?', 1, 'a', 1, 'b', 1, 'c', 1, 'd'});
  seed("zone_result", {0, 10, 4, 5, 1});
  seed("zone_winners", {0, 10, 5, 1, 3, 'C', 'a', 'l'});
  seed("zone_ranking", {0, 10, 7, 1, 9, 0, 0, 0});
  seed("zone_close", {0, 10, 2});
  seed("start_robots", {0, 1, 23, 0, 0, 0});
  seed("start_robots_alt", {0, 1, 23, 0x10, 0x27, 0});
  seed("start_puzzle", {0, 1, 39, 0, 0, 0});
  seed("start_race", {0, 1, 43, 0, 0, 0});
}

}  // namespace fuzzseeds
