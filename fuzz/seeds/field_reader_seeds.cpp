// Seeds of the message-body harness. Each is what follows a kind's codes:
// nothing, short fields, length bytes that run past the end, and a few whole
// bodies (the harness also dispatches the input as it stands).
#include "fuzz/seeds/field_reader_seeds.h"
#include "fuzz/seeds/seeds.h"

#include <string>

#include "fixtures/activity_writers.h"
#include "fixtures/camp_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/item_record_writers.h"
#include "fixtures/mission_writers.h"
#include "fixtures/news_writers.h"
#include "fixtures/npc_skill_writers.h"
#include "fixtures/partner_writers.h"
#include "fixtures/route_walk_writers.h"
#include "fixtures/sample_stalls.h"
#include "fixtures/team_writers.h"

namespace fuzzseeds {

namespace {

// The fields after a kind's codes, as seed bytes.
fixtures::Bytes SeedFields(fixtures::BodyWriter& w) {
  const std::string body = w.take().substr(1);
  return fixtures::Bytes(body.begin(), body.end());
}

// The own attribute record 5/3 with the skill count given and the entries
// after it (skill id, grade, EXP), tail included.
fixtures::BodyWriter OwnAttributeSeed(uint16_t count, int entries) {
  fixtures::BodyWriter w(0);
  w.u8(3);
  for (int k = 0; k < 7; ++k)
    w.u16(uint16_t(100 + k));
  w.u8(10).i32(5'000).u16(1).u16(2).u16(900).u16(300);
  for (int k = 0; k < 6; ++k)
    w.i32(k);
  w.u8(1).u8(2).u16(3).u8(4).u32(5).i32(6).u16(count);
  for (int k = 0; k < entries; ++k)
    w.u16(uint16_t(10'001 + k)).u8(2).i32(50);
  w.u16(7).u16(8).u8(1).u8(7).u8(3).u16(9).u32(10).u16(11).u8(12);
  return w;
}

}  // namespace

void WriteFieldReaderSeeds(const std::string& root) {
  using fixtures::Bytes;
  const std::string t = "field_reader";
  WriteSeed(root, t, "empty", Bytes{});
  WriteSeed(root, t, "one_byte", Bytes{1});
  WriteSeed(root, t, "u32_u16", Bytes{0x4D, 0, 0, 0, 1, 0});
  WriteSeed(root, t, "id_name_text", Bytes{7, 0, 0, 0, 3, 'G', 'M', '1', 'h', 'i'});
  WriteSeed(root, t, "length_past_end", Bytes{0xFF, 'a', 'b'});
  WriteSeed(root, t, "double_and_text",
            Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0x74, 0xE6, 0x40, 'x', 'y', 'z'});
  WriteSeed(root, t, "notice_update", Bytes{0, 17});
  WriteSeed(root, t, "notice_ip_lock", Bytes{0, 82});
  WriteSeed(root, t, "keep_alive_answer", Bytes{201, 3, 9});
  WriteSeed(root, t, "gm_online", Bytes{199, 1, 0, 0, 0, 0});
  WriteSeed(root, t, "monitor_report", Bytes{200, 101, 1, 2});
  WriteSeed(root, t, "high_bytes", Bytes(300, 0xFF));
  // The server question: a lying choice length, and an empty fourth choice.
  WriteSeed(root, t, "question_choice_past_end", Bytes{16, 1, 1, 1, 'Q', 1, 'A', 9, 'B'});
  WriteSeed(root, t, "question_empty_fourth", Bytes{16, 1, 199, 1, 'Q', 1, 'A', 0, 1, 'C'});
  // The stored switches and channels: whole, and cut after two switches.
  WriteSeed(root, t, "option_switches", Bytes{33, 2, 2, 1, 2, 0x3F});
  WriteSeed(root, t, "option_switches_cut", Bytes{33, 2, 2, 1});
  // Account replies: a web link whose lengths run past the body and one
  // that fits, a payment page with a hash past the end and an empty one,
  // a deletion answer for a slot, a forced and a closed top-up window.
  WriteSeed(root, t, "link_past_end",
            Bytes{35, 1, 9, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'A', 'h'});
  WriteSeed(root, t, "link_fits", Bytes{35,  1,   9,   1,   0,   0,   0,   10,  0,   0,   0,
                                        'A', 'h', 't', 't', 'p', 's', ':', '/', '/', 'x', 'y'});
  WriteSeed(root, t, "payment_past_end",
            Bytes{35, 255, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0, 0, 0, 'h'});
  WriteSeed(root, t, "payment_empty_hash",
            Bytes{35, 255, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0});
  WriteSeed(root, t, "deleted_slot", Bytes{35, 2, 1, 2});
  WriteSeed(root, t, "top_up_forced", Bytes{35, 6});
  WriteSeed(root, t, "top_up_closed", Bytes{35, 11});
  // Moves between servers: to the interserver, back, an unknown way, and
  // the move back to the last listed server.
  WriteSeed(root, t, "move_to_interserver", Bytes{103, 1, 1});
  WriteSeed(root, t, "move_back", Bytes{103, 1, 2});
  WriteSeed(root, t, "move_unknown", Bytes{103, 1, 7});
  WriteSeed(root, t, "move_to_last_server", Bytes{104, 15});
  // The trade lock: the locked kinds (whole and short mask), its status
  // kinds with and without their value, and the code results.
  WriteSeed(root, t, "lock_kinds", Bytes{104, 13, 0x01, 0x01});
  WriteSeed(root, t, "lock_kinds_short", Bytes{104, 13, 0x12});
  WriteSeed(root, t, "lock_offered", Bytes{104, 14, 3, 1});
  WriteSeed(root, t, "lock_status_no_value", Bytes{104, 14, 1});
  WriteSeed(root, t, "lock_removed", Bytes{35, 5, 4, 0});
  WriteSeed(root, t, "lock_code_no_result", Bytes{35, 5, 1});
  WriteSeed(root, t, "interserver_refusal", Bytes{103, 2, 3});
  // Event notices: a count far beyond the body, a name length above 255,
  // the general switch and a scene blessing.
  WriteSeed(root, t, "counted_lists",
            Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 5, 1, 0, 0, 'A', 'B'});
  WriteSeed(root, t, "event_switch", Bytes{100, 1, 7, 6, 0, 6});
  WriteSeed(root, t, "event_blessing", Bytes{60, 100, 0, 1, 0});
  // Player state and look messages, for the local player (id 1000) and the
  // player in view (id 900): lists of 6-, 5- and 3-byte entries with a cut
  // last one, fixed id-led bodies, and the local player's own values.
  WriteSeed(root, t, "id_npc_entries", Bytes{0xE8, 0x03, 0, 0, 0x21, 0x4E, 0x84, 3, 0, 0, 0, 0, 7});
  WriteSeed(root, t, "id_flag_entries", Bytes{0xE8, 0x03, 0, 0, 1, 0x84, 3, 0, 0, 1, 9});
  WriteSeed(root, t, "id_code", Bytes{0x84, 3, 0, 0, 13});
  WriteSeed(root, t, "id_costume_entries", Bytes{0x84, 3, 0, 0, 0x59, 0x1B, 2, 0x5A, 0x1B, 13, 1});
  WriteSeed(root, t, "id_attribute", Bytes{0x84, 3, 0, 0, 25, 2, 5, 0, 0, 0, 0, 0, 0, 0});
  WriteSeed(root, t, "id_number", Bytes{0xE8, 0x03, 0, 0, 0x15, 0xCD, 0x5B, 0x07});
  WriteSeed(root, t, "id_sparks", Bytes{0x84, 3, 0, 0, 3, 250});
  WriteSeed(root, t, "companion_colour",
            Bytes{0xE8, 0x03, 0, 0, 0x15, 0xCD, 0x5B, 0x07, 0xE2, 0x2E, 0, 0, 2, 1, 1});
  WriteSeed(root, t, "companion_colour_other",
            Bytes{0x84, 3, 0, 0, 0x15, 0xCD, 0x5B, 0x07, 0xE2, 0x2E, 0, 0, 11, 1, 1});
  WriteSeed(root, t, "nine_colours", Bytes(37, 0x17));
  WriteSeed(root, t, "id_word_entries", Bytes{0xE8, 0x03, 0, 0, 7, 0, 0x84, 3, 0, 0, 8});
  WriteSeed(root, t, "slot_and_value", Bytes{10, 200});
  WriteSeed(root, t, "group_bits_pairs", Bytes{2, 5, 0, 1, 9});
  WriteSeed(root, t, "stay_pet_ids", Bytes{2, 0xE2, 0x2E, 0x2C, 1});
  // Whole bodies (the harness dispatches the input as it stands too).
  WriteSeed(root, t, "stay_pet_1", Bytes{88, 5, 1, 0xE2, 0x2E});
  WriteSeed(root, t, "stay_pet_3", Bytes{88, 5, 3});
  // The server clicks map NPC slot 0 (nothing), 1 (the world's NPC) and
  // 101 (a range error).
  for (const uint8_t slot : {0, 1, 101})
    WriteSeed(root, t, "click_npc_" + std::to_string(slot), Bytes{88, 1, slot});
  // Stalls: an own stall with a slot past the bag and a cut record, the
  // signs of the player in view (1001) and of a stranger, a cut sign, and
  // the closing of the local player's and the viewed player's stalls.
  {
    const auto fields = [](const std::string& body) { return Bytes(body.begin() + 2, body.end()); };
    std::string own = fixtures::OwnStallOpenedBody(30, "Goods", 2, {{3, 500}, {51, 1}});
    own += std::string("\x04\x01", 2);
    WriteSeed(root, t, "stall_own", fields(own));
    std::string signs =
        fixtures::StallSignsBody(31, {{1001, "Fine Swords Cheap", 6}, {77, "Gone", 200}});
    WriteSeed(root, t, "stall_signs", fields(signs));
    signs.pop_back();
    WriteSeed(root, t, "stall_signs_cut", fields(signs));
    WriteSeed(root, t, "stall_closed_own", fields(fixtures::StallClosedBody(32, 1000)));
    WriteSeed(root, t, "stall_closed_other", fields(fixtures::StallClosedBody(132, 1001)));
  }
  // The quest windows: a review refusal whole and cut before its count, a
  // battle's strategy window and one cut before its quest id.
  {
    const auto whole = [](const std::string& body) { return Bytes(body.begin(), body.end()); };
    const std::string review = fixtures::ReviewResultBody(1, 3);
    WriteSeed(root, t, "review_space", whole(review));
    WriteSeed(root, t, "review_cut", whole(review.substr(0, 3)));
    const std::string strategy = fixtures::StrategyBody(fixtures::kSampleStoryQuest + 3);
    WriteSeed(root, t, "strategy", whole(strategy));
    WriteSeed(root, t, "strategy_cut", whole(strategy.substr(0, 3)));
  }
  // The current pet withdrawn (no body).
  WriteSeed(root, t, "pet_withdrawn", Bytes{19, 2});
  // The shops as whole bodies: a buy result beyond the texts, the sell
  // window opened; a partner's offer whose second record cannot be placed
  // and whose third is cut; the house store list with a cell outside the
  // grid and a cut record, a store slot of 0; the market list with an entry
  // number outside 1..10.
  WriteSeed(root, t, "buy_result_9", Bytes{27, 1, 9});
  WriteSeed(root, t, "sell_window", Bytes{27, 3});
  {
    fixtures::BodyWriter w(25, 41);
    w.u32(10);
    w.u16(34031).u32(1).u16(2).u8(3);
    w.u16(48001).u32(0).u16(0).u8(0);
    w.u16(34031).u8(1);
    const std::string body = w.take();
    WriteSeed(root, t, "furniture_offer", Bytes(body.begin(), body.end()));
  }
  {
    fixtures::BodyWriter w(62, 7);
    w.u8(1).u16(34031).u8(2).u8(0).u8(0).u8(0).u32(0).u16(0).u16(0).f64(0).u8(0).u8(0).u16(0).u16(
        0);
    w.u8(40).u16(48001).u8(1).u8(0).u8(0).u8(0).u32(0).u16(0).u16(0).f64(0).u8(0).u8(0).u16(0).u16(
        0);
    w.u8(3).u16(34031);
    const std::string body = w.take();
    WriteSeed(root, t, "house_store_list", Bytes(body.begin(), body.end()));
  }
  WriteSeed(root, t, "house_store_slot_0", Bytes{62, 13, 0, 1});
  {
    fixtures::BodyWriter w(23, 63);
    w.u32(5);
    w.u8(2).u16(34031).u8(1).u8(0).u8(0).u8(0).u8(2);
    w.u8(11).u16(34031).u8(1).u8(0).u8(0).u8(0).u8(3);
    const std::string body = w.take();
    WriteSeed(root, t, "market_list", Bytes(body.begin(), body.end()));
  }
  // Player state rows: the own record with no skills, with a count whose
  // high byte is ignored, and cut in its tail; a pose list naming players in
  // view, the local player and a cut entry; (id, byte) of emoticons, levels
  // and jobs; the fuel of 15/14 and (slot, value) of the other counters.
  {
    fixtures::BodyWriter none = OwnAttributeSeed(0, 0);
    WriteSeed(root, t, "own_attributes", SeedFields(none));
    fixtures::BodyWriter two = OwnAttributeSeed(0x0102, 2);
    WriteSeed(root, t, "own_attributes_skills", SeedFields(two));
    fixtures::BodyWriter cut = OwnAttributeSeed(0, 0);
    Bytes cutBytes = SeedFields(cut);
    cutBytes.resize(cutBytes.size() - 6);
    WriteSeed(root, t, "own_attributes_cut", cutBytes);
    fixtures::BodyWriter poses(0);
    poses.u32(1001).u8(49).u32(1000).u8(31).u32(1002).u8(49).u16(3);
    WriteSeed(root, t, "pose_list", SeedFields(poses));
    fixtures::BodyWriter idByte(0);
    idByte.u32(1001).u8(7);
    WriteSeed(root, t, "player_id_byte", SeedFields(idByte));
    fixtures::BodyWriter fuel(0);
    fuel.u8(1).u32(1000).u32(20'000).u16(5);
    WriteSeed(root, t, "vehicle_fuel", SeedFields(fuel));
    WriteSeed(root, t, "slot_value", Bytes{50, 4, 3, 2, 1});
  }
  // Major 20: the 15-byte instruction and one cut short; a sub-code with a
  // byte (58/6, 64/2 with a star sign past the table, 57/6); rank, id and
  // name of 20/26, cut in its name; two words (20/34); a sub-code with a
  // name or the rest as one (20/65/3, 20/55/4); whole bodies of the still
  // frame, the end of an event and the countdown.
  {
    Bytes instruction(15);
    for (size_t k = 0; k < instruction.size(); ++k)
      instruction[k] = uint8_t(k * 17);
    WriteSeed(root, t, "event_instruction", instruction);
    instruction.resize(14);
    WriteSeed(root, t, "event_instruction_cut", instruction);
    WriteSeed(root, t, "event_sub_byte", Bytes{6, 1});
    WriteSeed(root, t, "event_star_sign_past_table", Bytes{2, 13});
    WriteSeed(root, t, "event_rank_id_name", Bytes{2, 0xE8, 3, 0, 0, 3, 'A', 'n', 'n'});
    WriteSeed(root, t, "event_rank_id_name_cut", Bytes{2, 0xE8, 3, 0, 0, 3, 'A'});
    WriteSeed(root, t, "event_two_words", Bytes{0x34, 0x12, 0x78, 0x56});
    WriteSeed(root, t, "event_sub_name", Bytes{3, 5, 'B', 'e', 'a', 'r', 's'});
    WriteSeed(root, t, "event_sub_rest", Bytes{4, 'B', 'o', 'b', 0xA4, 0x40});
    WriteSeed(root, t, "event_held_step", Bytes{20, 7});
    WriteSeed(root, t, "event_end", Bytes{20, 8});
    WriteSeed(root, t, "event_countdown", Bytes{20, 57, 6, 9});
  }
  // Ride pets, the current pet's looks and the partner table, for the local
  // player (1000) and the player in view (900): a mount (slot, id, NPC,
  // colour) and the ridden pet's items; whole bodies of a mount, 15/26 with
  // 9 and 13 bytes, the rider list of two entries and a cut one, a look
  // with a costume slot byte, the whole partner table and one value.
  {
    fixtures::BodyWriter mount(0);
    mount.u8(2).u32(900).u32(12'004).i32(123'456'789);
    WriteSeed(root, t, "ride_mount", SeedFields(mount));
    fixtures::BodyWriter items(0);
    items.u8(2).u32(900).u32(12'004).u16(25'001).u16(0).u16(25'003).u16(25'001);
    WriteSeed(root, t, "ride_items", SeedFields(items));
    fixtures::BodyWriter look(0);
    look.u32(900).u16(30'017).u8(9);
    WriteSeed(root, t, "pet_look_slot", SeedFields(look));
    const auto whole = [](fixtures::BodyWriter& w) {
      const std::string body = w.take();
      return Bytes(body.begin(), body.end());
    };
    fixtures::BodyWriter own(15, 16);
    own.u8(1).u32(1000).u32(12'004).i32(0);
    WriteSeed(root, t, "ride_mount_own", whole(own));
    fixtures::BodyWriter other(15, 16);
    other.u8(2).u32(900).u32(12'004).i32(5);
    WriteSeed(root, t, "ride_mount_other", whole(other));
    fixtures::BodyWriter nine(15, 26);
    nine.u8(2).u32(900).u32(12'004);
    WriteSeed(root, t, "ride_items_9", whole(nine));
    fixtures::BodyWriter thirteen(15, 26);
    thirteen.u8(2).u32(900).u32(12'004).u16(25'003).u16(0);
    WriteSeed(root, t, "ride_items_13", whole(thirteen));
    fixtures::BodyWriter parked(15, 12);
    parked.u8(3).u32(1000).u16(48'001).i32(420).i32(330);
    WriteSeed(root, t, "vehicle_parked", whole(parked));
    fixtures::BodyWriter board(15, 10);
    board.u8(3).u32(1000).u16(48'001);
    WriteSeed(root, t, "vehicle_board", whole(board));
    fixtures::BodyWriter wreck(15, 15);
    wreck.u32(900).u16(48'016);
    WriteSeed(root, t, "vehicle_wreck", whole(wreck));
    fixtures::BodyWriter vehicles(23, 102);
    vehicles.u8(2).u32(900).u16(48'001).i32(300).i32(400).u8(5).u8(51);
    WriteSeed(root, t, "vehicle_list_cut", whole(vehicles));
    fixtures::BodyWriter riders(23, 115);
    riders.u32(1000).u16(48'006).u32(900).u16(48'001).u8(7);
    WriteSeed(root, t, "vehicle_riders", whole(riders));
    fixtures::BodyWriter list(23, 116);
    list.u8(1).u32(1000).u16(12'004).i32(7).u8(0).u32(900).u16(11'500).i32(0).u8(3);
    WriteSeed(root, t, "ride_list_cut", whole(list));
    fixtures::BodyWriter table(100, 1);
    for (int k = 0; k < 108; ++k)
      table.u8(uint8_t(k * 3));
    WriteSeed(root, t, "partner_table", whole(table));
    WriteSeed(root, t, "partner_value", Bytes{100, 2, 6, 150, 8, 1});
    WriteSeed(root, t, "ability_pill", Bytes{23, 181, 1, 2, 5, 9});
  }
  // The team questions from a player in view and one out of view, a kind
  // the box does not know, and the leadership message's two kinds (the
  // harness puts each kind's codes in front; the whole bodies go as well).
  {
    for (const std::string& body :
         {fixtures::TeamAskBody(1001, 1), fixtures::TeamAskBody(1002, 2),
          fixtures::TeamAskBody(77, 1), fixtures::TeamAskBody(1001, 9),
          fixtures::TeamInviteBody(1001), fixtures::TeamInviteBody(77),
          fixtures::LeaderOfferBody(1001, 1002), fixtures::LeaderChangeResultBody(2, 1001),
          fixtures::LeaderChangeResultBody(200, 1)}) {
      const std::string name = "team_question_" + std::to_string(uint8_t(body[0])) + "_" +
                               std::to_string(uint8_t(body[1])) + "_" +
                               std::to_string(uint8_t(body[2])) + "_" +
                               std::to_string(uint8_t(body[body.size() - 1]));
      WriteSeed(root, t, name, Bytes(body.begin() + 2, body.end()));
      WriteSeed(root, t, name + "_whole", Bytes(body.begin(), body.end()));
    }
  }
  // Major 13 among the players of the world (the local player 1000, 1001,
  // 1002 and 900 in view): a join, team lists with an id out of view, a cut
  // record and four members, leaves with and without the announce byte,
  // marks cut inside an id, and an answer for the local player.
  {
    fixtures::BodyWriter joined(0);
    joined.u32(1001).u32(1000).u8(1);
    WriteSeed(root, t, "team_joined", SeedFields(joined));
    fixtures::BodyWriter lists(0);
    lists.u32(1001).u8(2).u32(1000).u32(77).u32(900).u8(1).u32(1002);
    WriteSeed(root, t, "team_lists", SeedFields(lists));
    fixtures::BodyWriter cut(0);
    cut.u32(1001).u8(1).u32(1002).u32(900).u8(2).u32(1000);
    WriteSeed(root, t, "team_lists_cut", SeedFields(cut));
    fixtures::BodyWriter four(0);
    four.u32(1001).u8(4).u32(1000).u32(1002).u32(900).u32(1);
    WriteSeed(root, t, "team_lists_four", SeedFields(four));
    fixtures::BodyWriter leader(0);
    leader.u32(1001).u8(1);
    WriteSeed(root, t, "team_leader_leaves", SeedFields(leader));
    fixtures::BodyWriter own(0);
    own.u32(1000);
    WriteSeed(root, t, "team_own_id", SeedFields(own));
    fixtures::BodyWriter marks(0);
    marks.u32(1002).u32(1000).u8(3);
    WriteSeed(root, t, "team_marks_cut", SeedFields(marks));
    fixtures::BodyWriter answer(0);
    answer.u8(3).u32(1001);
    WriteSeed(root, t, "team_answer", SeedFields(answer));
    // Whole bodies: 1002 joins the local player's team, and the team ends.
    WriteSeed(root, t, "team_join_body", Bytes{13, 5, 0xE8, 3, 0, 0, 0xEA, 3, 0, 0, 1});
    WriteSeed(root, t, "team_leave_body", Bytes{13, 4, 0xE8, 3, 0, 0, 1});
  }
  // Majors 15 and 19: a partner record of the login list, a follower of the
  // player in view (1001) and a partner of its slot 3, each also as a whole
  // body; an owner and slot (15/2, 15/9); a line-up of three ids, one cut.
  {
    fixtures::PartnerRecord record;
    record.Slot = 2;
    record.NpcId = 3001;
    record.Name = "Rex";
    const std::string recordBytes = fixtures::PartnerRecordBytes(record);
    WriteSeed(root, t, "partner_record", Bytes(recordBytes.begin(), recordBytes.end()));
    const std::string list = fixtures::PartnerListBody({record});
    WriteSeed(root, t, "partner_list", Bytes(list.begin(), list.end()));
    const fixtures::FollowerRecord follower{
        .PlayerId = 1001, .NpcId = 3001, .Ride = 1, .Name = "Teddy", .LookNpcId = 3002};
    const std::string followerBytes = fixtures::FollowerRecordBytes(follower);
    WriteSeed(root, t, "follower_record", Bytes(followerBytes.begin(), followerBytes.end()));
    const std::string followers = fixtures::FollowersBody({follower});
    WriteSeed(root, t, "followers", Bytes(followers.begin(), followers.end()));
    const std::string partners =
        fixtures::PlayerPartnersBody(1001, {{.Slot = 3, .NpcId = 3001, .Name = "Grr"}});
    WriteSeed(root, t, "player_partners", Bytes(partners.begin(), partners.end()));
    WriteSeed(root, t, "owner_slot", Bytes{0xE8, 0x03, 0, 0, 2, 0xB9, 0x0B, 0, 0, 'N'});
    WriteSeed(root, t, "lineup_ids", Bytes{3, 0xB9, 0x0B, 0xBA, 0x0B, 0xBB});
  }
  // Major 14's blacklist replies as whole bodies: a list (action 3) with a
  // staff id in it, a refusal with a list of 21 records, an added entry,
  // an add whose name runs past the end, a removal, a rejection and a name
  // not found.
  {
    const auto whole = [](fixtures::BodyWriter& w) {
      const std::string body = w.take();
      return Bytes(body.begin(), body.end());
    };
    fixtures::BodyWriter list(14, 13);
    list.u8(3).u32(7001).pstr("Ann").u32(150).pstr("GM").u32(7002).pstr("\xA4\x40");
    WriteSeed(root, t, "blacklist_list", whole(list));
    fixtures::BodyWriter full(14, 13);
    full.u8(0);
    for (uint32_t k = 0; k < 21; ++k)
      full.u32(7000 + k).pstr("P");
    WriteSeed(root, t, "blacklist_21", whole(full));
    fixtures::BodyWriter added(14, 13);
    added.u8(1).u32(7003).pstr("Ben");
    WriteSeed(root, t, "blacklist_added", whole(added));
    WriteSeed(root, t, "blacklist_added_cut", Bytes{14, 13, 1, 0x5B, 0x1B, 0, 0, 9, 'B'});
    WriteSeed(root, t, "blacklist_removed", Bytes{14, 13, 2});
    WriteSeed(root, t, "blacklist_rejected", Bytes{14, 14, 3});
    WriteSeed(root, t, "blacklist_not_found", Bytes{14, 17});
  }
  // Chat bans (16/7): kind, channel bits and minutes, whole and cut in its
  // minutes; the lifted bans and a refused channel as whole bodies.
  {
    fixtures::BodyWriter ban(0);
    ban.u8(2).u8(0xFF).i32(30);
    const Bytes banBytes = SeedFields(ban);
    WriteSeed(root, t, "chat_ban", banBytes);
    WriteSeed(root, t, "chat_ban_cut", Bytes(banBytes.begin(), banBytes.begin() + 4));
    WriteSeed(root, t, "chat_ban_body", Bytes{16, 7, 1, 5, 0x1E, 0, 0, 0});
    WriteSeed(root, t, "ban_lifted_body", Bytes{16, 8});
    WriteSeed(root, t, "channel_off_body", Bytes{2, 13, 6});
  }
  // Fishing: a player starts (id, rod grade) and ends, whole and cut; the
  // fishing-area reset; the job change window opened by the server.
  {
    WriteSeed(root, t, "fishing_started_body", Bytes{23, 123, 0x84, 3, 0, 0, 5});
    WriteSeed(root, t, "fishing_started_cut", Bytes{23, 123, 0x84, 3, 0, 0});
    WriteSeed(root, t, "fishing_ended_body", Bytes{23, 122, 0x84, 3, 0, 0});
    WriteSeed(root, t, "fishing_ended_cut", Bytes{23, 122, 0x84});
    WriteSeed(root, t, "fishing_area_reset_body", Bytes{23, 121});
    WriteSeed(root, t, "job_change_open_body", Bytes{79, 1});
  }
  // The quest family (major 24), whole bodies: a counter added, a flag
  // beyond the set, flag bytes with byte 0 after a good pair and an odd last
  // byte, an entry list with entry 201 after a good record and a cut one.
  {
    WriteSeed(root, t, "quest_add_body", Bytes{24, 1, 0xBC, 0x02, 250});
    WriteSeed(root, t, "quest_mark_body", Bytes{24, 5, 0xA1, 0x0F, 1});
    WriteSeed(root, t, "quest_flags_body", Bytes{24, 7, 1, 0xA5, 0, 0xFF, 3});
    WriteSeed(root, t, "quest_slots_body", Bytes{24, 6, 200, 0x36, 1, 1, 201, 0x37, 1, 1, 5});
  }
  // Major 2, whole bodies: a world line from the player 900, an alliance
  // line whose name runs past the end, server-wide lines of both styles, a
  // city-attack notice cut inside its second name, a Big5 text across the
  // 60-byte cut.
  {
    using fixtures::BodyWriter;
    const auto whole = [&](const char* name, BodyWriter w) {
      const std::string body = w.take();
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    whole("chat_world", BodyWriter(2, 1).u32(900).bytes("hello"));
    whole("chat_ally_cut", BodyWriter(2, 7).u32(900).u8(40).bytes("Al"));
    whole("chat_all_style1", BodyWriter(2, 10).u32(900).pstr("Al").u8(1).bytes("hi"));
    whole("chat_all_style2", BodyWriter(2, 10).u32(900).pstr("Al").u8(2).bytes("hi"));
    whole("chat_city_cut", BodyWriter(2, 16).pstr("M").u8(9));
    whole("chat_big5_cut", BodyWriter(2, 5).u32(1000).bytes(std::string(59, 'c') + "\xA4\x40"
                                                                                   "tail"));
  }
  // Timed entries, whole bodies: a list with an index past the table, and a
  // repeated entry (the count must stop, not wrap); timed effects cut short.
  {
    using fixtures::BodyWriter;
    const auto whole = [&](const char* name, BodyWriter w) {
      const std::string body = w.take();
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    whole("timed_entries_bad_index",
          BodyWriter(66, 1).u8(3).u16(500).f64(60).u8(31).u16(501).f64(60));
    BodyWriter repeated(66, 2);
    for (int i = 0; i < 40; ++i)
      repeated.u8(1).u16(500).f64(1e9);
    whole("timed_entries_repeated", std::move(repeated));
    whole("timed_clover_cut", BodyWriter(5, 15).u8(1).u16(5));
    whole("timed_protect_word", BodyWriter(5, 43).u8(1).u16(0xFFFF));
    whole("timed_bonus_levels_cut", BodyWriter(23, 176).u8(1).u8(2));
    whole("timed_hypnotic_max_value", BodyWriter(5, 39).u8(1).u16(0xFFFF).u16(1));
    whole("timed_buffs_cut", BodyWriter(23, 119).u8(1).u16(90).u16(5));
    whole("timed_potion_cut", BodyWriter(5, 17).u8(3).u8(1).u16(5));
    whole("timed_potion_question", BodyWriter(5, 17).u8(2).u8(3).u8(255).u8(3));
    whole("timed_bonus_slot_out", BodyWriter(5, 36).u8(1).u8(4).u16(34334).u16(5));
    BodyWriter cards(5, 36);
    cards.u8(4).u8(200).u8(1);
    for (int i = 0; i < 5; ++i)
      cards.u16(34334).u16(60);
    whole("timed_bonus_list_long", std::move(cards));
    whole("timed_guild_name_cut", BodyWriter(5, 37).u8(1).u16(5).u32(1001).u8(40).bytes("Al"));
    whole("timed_spa_notice", BodyWriter(5, 22).u8(3));
    // The service families: server states with a cut record, forgotten
    // skills with a count past the body, the cafe answer without its byte.
    whole("service_server_states", BodyWriter(54).u16(3).u8(2).u16(0xFFFF).u8(1).u8(9));
    whole("service_skills_forgotten", BodyWriter(67, 5).u16(0xFFFF).u16(12001));
    whole("service_cafe_cut", BodyWriter(55, 2));
  }
  // Major 65, whole bodies: camps of the local player 1000 and of 900, a
  // list of three with a cut fourth record, a removal of each, a redesign.
  {
    using fixtures::CampRecord;
    const auto whole = [&](const char* name, const std::string& body) {
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    const CampRecord tent{1000, 36003, 300, 200, 1, 0};
    const CampRecord vessel{900, 36002, 40, 60, 0, 2};
    whole("camp_new", fixtures::NewCampBody(tent));
    std::string list = fixtures::CampListBody({tent, vessel, vessel, tent});
    list.resize(list.size() - 5);
    whole("camp_list_cut", list);
    whole("camp_removed_own", fixtures::CampRemovedBody(1000, 36003));
    whole("camp_removed_other", fixtures::CampRemovedBody(900, 1));
    whole("camp_design", fixtures::CampDesignBody(1000, 3, 4));
  }
  // Furniture of the local player (1000): a bath with its partner id and one
  // cut inside it, a seat with no seat byte, and the special floor's item
  // with a spot past its table.
  {
    using fixtures::BodyWriter;
    const auto whole = [&](const char* name, BodyWriter w) {
      const std::string body = w.take();
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    whole("bath_with_partner", BodyWriter(23, 73).u32(1000).u16(20).u8(2).u32(900));
    whole("bath_partner_cut", BodyWriter(23, 73).u32(1000).u16(20).u8(2).u16(900));
    whole("furniture_no_seat", BodyWriter(23, 75).u32(1000).u16(5));
    whole("floor_item_past_spots", BodyWriter(23, 160).u8(13).u8(2).u8(4).u16(39300).u8(1));
  }
  // The item bank: a list whose second record names slot 51 and whose third
  // is cut, a store of 255 pieces, pieces taken from cell 50 and from a cell
  // past the bank.
  {
    using fixtures::BodyWriter;
    const auto whole = [&](const char* name, BodyWriter w) {
      const std::string body = w.take();
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    const auto record = [](BodyWriter& w, uint8_t slot, uint16_t item, uint8_t count) {
      w.u8(slot).u16(item).u8(count).u8(1).u8(2).u8(3).u16(4).f64(5).u8(6).u8(7).u16(8);
      w.u32(9).u16(10).u16(11).u8(12);
    };
    BodyWriter list(30, 1);
    record(list, 50, 34031, 1);
    record(list, 51, 34031, 1);
    record(list, 3, 34031, 50);
    std::string cut = list.take();
    cut.resize(cut.size() - 7);
    WriteSeed(root, t, "bank_list_past_50", Bytes(cut.begin(), cut.end()));
    whole("bank_store_255", BodyWriter(30, 2).u16(34031).u8(255).bytes(std::string(25, '\0')));
    whole("bank_take_50", BodyWriter(30, 5).u8(50).u8(200));
    whole("bank_take_past", BodyWriter(30, 5).u8(51).u8(1));
  }
  // Ground items: a list with every kind, one whose index leaves the table
  // and one cut inside a record; a single item with a value too large.
  {
    using fixtures::GroundRecord;
    const auto whole = [&](const char* name, const std::string& body) {
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    fixtures::BodyWriter kinds(23, 4), outside(23, 4);
    for (uint8_t kind = 0; kind <= 5; ++kind)
      kinds.bytes(fixtures::GroundRecordBytes({kind, uint16_t(kind + 1), 34031, 100, 200, 7}));
    outside.bytes(fixtures::GroundRecordBytes({1, 255, 34031, 1, 1, 0}));
    outside.bytes(fixtures::GroundRecordBytes({2, 256, 50, 1, 1, 0}));
    whole("ground_kinds", kinds.take());
    whole("ground_index_outside", outside.take());
    std::string cut = fixtures::BodyWriter(23, 4)
                          .bytes(fixtures::GroundRecordBytes({1, 3, 34031, 1, 1, 0}))
                          .bytes(fixtures::GroundRecordBytes({1, 4, 34031, 1, 1, 0}))
                          .take();
    cut.resize(cut.size() - 6);
    whole("ground_list_cut", cut);
    whole("ground_value_too_large",
          fixtures::BodyWriter(23, 3).u16(34031).u16(1).u16(1).u32(70'000).u8(1).take());
    whole("ground_remove_flying", fixtures::BodyWriter(23, 2).u16(3).u8(0).take());
  }
  // Route lists: two steps, one of eleven points (the list ends there), a
  // count beyond the steps sent, and a list cut inside a step.
  {
    using fixtures::RouteStep;
    const auto whole = [&](const char* name, const std::string& body) {
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    const RouteStep a{1, {{59002, 300, 200}, {59002, 600, 250}}, 1, 0};
    const RouteStep far{2, {{10081, 40, 40}}, 0, 2};
    RouteStep eleven{3, {}, 0, 0};
    eleven.Points.assign(11, {59002, 100, 100});
    whole("route_list", fixtures::RouteListBody({a, far}));
    whole("route_eleven_points", fixtures::RouteListBody({a, eleven}));
    whole("route_count_past", fixtures::RouteListBody({a}, 1001));
    std::string cut = fixtures::RouteListBody({a, far});
    cut.resize(cut.size() - 4);
    whole("route_list_cut", cut);
    whole("route_start_step", fixtures::RouteStartBody(2, 1));
    whole("route_target", fixtures::BodyWriter(88, 22).u16(59002).u16(500).u16(300).take());
  }
  // The event calendar: records of each kind, a count past the slots, a
  // record cut short, states (one running, one on hold), a slot past 100,
  // a state list cut inside a pair, and the walk to an event.
  {
    const auto whole = [&](const char* name, const std::string& body) {
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    fixtures::ActivityRecord daily;
    daily.Daily = 1;
    daily.Name = "Fair";
    daily.StartTime = 1930;
    daily.Duration = 45;
    daily.Scene = 100;
    daily.NpcIndex = 1;
    fixtures::ActivityRecord dated;
    dated.Name = "Camp";
    dated.StartDate = 20240228;
    dated.Duration = 72 * 60;
    dated.Type = 46;
    dated.MarkId = 13001;
    whole("calendar_records", fixtures::ActivityRecordsBody({daily, dated}));
    whole("calendar_records_past", fixtures::ActivityRecordsBody({daily}, 101));
    std::string cut = fixtures::ActivityRecordsBody({daily, dated});
    cut.resize(cut.size() - 50);
    whole("calendar_records_cut", cut);
    whole("calendar_states", fixtures::ActivityStatesBody({{1, 1}, {2, 255}, {3, 0}}));
    whole("calendar_states_past", fixtures::ActivityStatesBody({{1, 1}, {101, 1}}));
    whole("calendar_states_cut", fixtures::ActivityStatesBody({{1, 1}, {2, 1}}).substr(0, 5));
    whole("calendar_walk", fixtures::BodyWriter(88, 20).u8(1).take());
    whole("calendar_reason", fixtures::BodyWriter(88, 26).u8(4).take());
  }
  // The news panel's notice and reward, and both cut short.
  {
    const auto whole = [&](const char* name, const std::string& body) {
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    whole("news_notice", fixtures::NewsNoticeBody(0));
    whole("news_notice_cut", fixtures::NewsNoticeBody(0).substr(0, 2));
    whole("news_reward", fixtures::ReadRewardBody(1234));
    whole("news_reward_cut", fixtures::ReadRewardBody(1234).substr(0, 4));
  }
  // The courier's replies: a delivery started, stopped and cut before its
  // state; refusals with and without the item, one past the known reasons;
  // a delivery notice of the world player 900 and one cut in its item id.
  {
    const auto whole = [&](const char* name, const std::string& body) {
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    whole("courier_started", fixtures::BodyWriter(25, 20).u32(1000).u8(1).take());
    whole("courier_stopped", fixtures::BodyWriter(25, 20).u32(1000).u8(2).take());
    whole("courier_cut", fixtures::BodyWriter(25, 20).u32(1000).take());
    whole("courier_refused_item", fixtures::BodyWriter(25, 22).u8(1).u16(34031).take());
    whole("courier_refused_past", fixtures::BodyWriter(25, 22).u8(8).take());
    whole("courier_sent", fixtures::BodyWriter(25, 23).u8(1).u32(900).u16(34031).u8(5).take());
    whole("courier_sent_cut", fixtures::BodyWriter(25, 23).u8(2).u32(900).u8(3).take());
  }
  // Money words: an amount and a player id as fields; gold gained past the
  // ceiling, an ATM transfer from the world player 900 and one cut in its
  // amount, a negative ATM balance.
  {
    fixtures::BodyWriter money(0);
    money.i32(2'000'000'000).u32(900);
    WriteSeed(root, t, "money_amount_id", SeedFields(money));
    const auto whole = [&](const char* name, const std::string& body) {
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    whole("gold_past_ceiling", fixtures::BodyWriter(26, 1).i32(9'999'999).take());
    whole("atm_received", fixtures::BodyWriter(26, 8).i32(400'000'000).u32(900).take());
    whole("atm_received_cut", fixtures::BodyWriter(26, 8).u16(5).take());
    whole("atm_balance_negative", fixtures::BodyWriter(26, 10).i32(-1).take());
  }
  // The local player's services and effects: a word list past ten, a cure
  // for a pet slot past the table, a team-item share naming a world player
  // and one cut in its id, a capture offer; the result effect on a player in
  // view, walker and visitor figures, bursts with a cut point, the map NPC
  // list with a record past the table, an emotion and an action.
  {
    const auto whole = [&](const char* name, const std::string& body) {
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    fixtures::BodyWriter words(23, 241);
    words.u8(12);
    for (uint16_t i = 0; i < 12; ++i)
      words.u16(i);
    whole("word_list_past_ten", words.take());
    whole("cure_slot_past", fixtures::BodyWriter(23, 40).u8(11).u16(5).u16(6).take());
    whole("heal_pair", fixtures::BodyWriter(23, 37).u32(1000).u32(1001).u16(5).u16(6).take());
    whole("bottle_fill", fixtures::BodyWriter(23, 173).u32(50'000'000).u32(1).u32(2).u8(1).take());
    whole("team_share", fixtures::BodyWriter(87, 33).u8(12).u32(900).take());
    whole("team_share_cut", fixtures::BodyWriter(87, 33).u8(12).u16(9).take());
    whole("team_item", fixtures::BodyWriter(87, 33).u8(11).u16(34031).take());
    whole("capture_offer", fixtures::BodyWriter(87, 11).u16(48001).take());
    whole("result_effect", fixtures::BodyWriter(23, 148).u32(1001).u8(1).u8(2).take());
    whole("walker", fixtures::BodyWriter(25, 21).u32(12000).u8(1).take());
    whole("visitor", fixtures::BodyWriter(25, 33).u32(38021).u8(2).take());
    whole("bursts_cut", fixtures::BodyWriter(23, 54).u16(10).u16(20).u16(30).u8(1).take());
    whole("npc_list_past", fixtures::BodyWriter(22, 4)
                               .u16(1)
                               .u8(2)
                               .u8(0)
                               .u16(10)
                               .u16(20)
                               .u8(1)
                               .u32(5000)
                               .u8(46)
                               .u16(101)
                               .u8(2)
                               .u8(0)
                               .u16(10)
                               .u16(20)
                               .u8(1)
                               .u32(0)
                               .u8(0)
                               .take());
    whole("npc_emotion", fixtures::BodyWriter(22, 7).u16(4).u8(200).take());
    whole("npc_action", fixtures::BodyWriter(22, 8).u16(4).u8(255).take());
  }
  // Crafting: compound results with no, one and two records (the second
  // past the bag) and a cut tail; the inlaid gem in and past the bag; the
  // points purchase with no entries, two, and a count past the body; the
  // house's job list with a slot past 5 and a cut entry, the job replies
  // on slots 0, 1 and 6, the crafter, and the house's effects.
  {
    using fixtures::BodyWriter;
    const auto whole = [&](const char* name, BodyWriter w) {
      const std::string body = w.take();
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    whole("compound_no_result", BodyWriter(23, 13));
    whole("compound_one_result", BodyWriter(23, 13).u16(5303).u8(1).u8(1));
    whole("compound_result_past_bag_tail",
          BodyWriter(23, 13).u16(5303).u8(1).u8(1).u16(5304).u8(1).u8(51).u8(7).u8(8).u8(9));
    whole("gem_in_bag", BodyWriter(23, 77).u8(50).u16(22150));
    whole("gem_past_bag", BodyWriter(23, 77).u8(51).u16(22150));
    whole("points_spent_none", BodyWriter(88, 30).u8(4).u32(10).u8(0));
    whole("points_spent_two",
          BodyWriter(88, 30).u8(4).u32(30).u8(2).u16(5301).u16(2).u16(5302).u16(1));
    whole("points_spent_count_past", BodyWriter(88, 30).u8(4).u32(30).u8(61).u16(5301).u16(2));
    BodyWriter jobs(64, 1);
    jobs.u8(1).u16(5303).u16(38034).u32(0).u8(1);
    jobs.u8(6).u16(5304).u16(38034).u32(0).u8(1);
    jobs.u8(2).u16(5304).u16(38034);
    whole("craft_jobs_past_five_and_cut", std::move(jobs));
    for (uint8_t minor = 2; minor <= 8; ++minor)
      for (const uint8_t slot : {uint8_t(0), uint8_t(1), uint8_t(6)})
        whole(("craft_job_" + std::to_string(minor) + "_slot_" + std::to_string(slot)).c_str(),
              BodyWriter(64, minor).u8(slot));
    whole("craft_partner", BodyWriter(64, 10).u8(3).u32(40001));
    whole("craft_partner_cut", BodyWriter(64, 10).u8(3).u16(1));
    whole("house_effects", BodyWriter(62, 53).u8(2).u8(32));
    whole("house_effects_cut", BodyWriter(62, 53).u8(2));
  }
  // The extra packs: three-byte replies in and past their ranges, contents
  // of none, two and a cut record and one past cell 25; the tactics bags:
  // a list with a cell past 30 and an unknown item, a put into window 7, a
  // take, an opening with a differing number, a close and a number.
  // Forging: the two answers, empty and with bytes they do not read; the
  // bag's forge level in and past the bag and above the last level.
  {
    using fixtures::BodyWriter;
    const auto whole = [&](const char* name, BodyWriter w) {
      const std::string body = w.take();
      WriteSeed(root, t, name, Bytes(body.begin(), body.end()));
    };
    for (uint8_t minor = 1; minor <= 3; ++minor) {
      whole(("pack_" + std::to_string(minor)).c_str(), BodyWriter(68, minor).u8(1).u8(5).u8(1));
      whole(("pack_" + std::to_string(minor) + "_past").c_str(),
            BodyWriter(68, minor).u8(26).u8(51).u8(1));
    }
    const std::string record = [] {
      std::string r = BodyWriter(0, 0).u8(2).u16(34031).u8(1).take().substr(2);
      r.resize(32, '\0');
      return r;
    }();
    whole("pack_contents_none", BodyWriter(68, 4));
    whole("pack_contents_two_and_cut",
          BodyWriter(68, 4).bytes(record).bytes(record).bytes(record.substr(0, 20)));
    whole("pack_contents_past", BodyWriter(68, 4).bytes("\x1a" + record.substr(1)));
    for (uint8_t minor = 5; minor <= 10; ++minor)
      whole(("pack_reply_" + std::to_string(minor)).c_str(), BodyWriter(68, minor).u8(3));
    whole("tactics_list", BodyWriter(99, 0).u8(1).u16(34031).u8(2).u16(9999).u8(31).u16(34031));
    whole("tactics_put_window_7", BodyWriter(99, 3).u8(5).u8(6).u8(7));
    whole("tactics_take", BodyWriter(99, 4).u8(6));
    whole("tactics_open_mismatch", BodyWriter(99, 5).u8(5).u8(3));
    whole("tactics_close", BodyWriter(99, 6).u8(3));
    whole("tactics_number", BodyWriter(99, 10).u8(5).u8(2));
    whole("forge_done", BodyWriter(25, 51));
    whole("forge_done_with_bytes", BodyWriter(25, 51).u8(9).u16(7));
    whole("forge_failed", BodyWriter(25, 53));
    whole("forge_failed_with_bytes", BodyWriter(25, 53).u8(200));
    whole("forge_level_in_bag", BodyWriter(25, 52).u8(2).u8(4));
    whole("forge_level_past_bag", BodyWriter(25, 52).u8(51).u8(4));
    whole("forge_level_past_ten", BodyWriter(25, 52).u8(2).u8(11));
  }
  // The extra bags: each sub-code of the three bags' replies, a list of
  // two records and one cut short, cells 0 and 26, and the rented
  // storage's sub-codes with their fields and without.
  {
    using fixtures::BodyWriter;
    const auto whole = [&](const std::string& name, BodyWriter w) {
      const std::string body = w.take();
      WriteSeed(root, t, name.c_str(), Bytes(body.begin(), body.end()));
    };
    for (uint8_t minor = 245; minor <= 247; ++minor) {
      const std::string bag = "bag_" + std::to_string(minor);
      whole(bag + "_size", BodyWriter(23, minor).u8(1).u8(4));
      whole(bag + "_list",
            BodyWriter(23, minor).u8(2).u8(1).u16(37105).u8(5).u8(25).u16(5305).u8(50).u8(3));
      whole(bag + "_cell", BodyWriter(23, minor).u8(3).u8(7).u16(37105).u8(9));
      whole(bag + "_cell_26", BodyWriter(23, minor).u8(3).u8(26).u16(37105).u8(9));
      whole(bag + "_remove", BodyWriter(23, minor).u8(4).u8(7).u8(0).u8(200));
      whole(bag + "_remove_0", BodyWriter(23, minor).u8(4).u8(0).u8(0).u8(1));
      whole(bag + "_grown", BodyWriter(23, minor).u8(5).u8(9));
      whole(bag + "_move", BodyWriter(23, minor).u8(6).u8(7).u8(8).u16(37105).u8(3));
      whole(bag + "_move_cut", BodyWriter(23, minor).u8(6).u8(7));
    }
    for (const uint8_t sub : {1, 2, 3, 4, 5, 6, 7, 10, 11})
      whole("rented_" + std::to_string(sub), BodyWriter(23, 136).u8(sub).u8(3).u32(49));
    whole("rented_time_cut", BodyWriter(23, 136).u8(7).u8(1));
    // The partner potential answer, the upgrade result and the revival
    // lists: targets and levels beyond ten, lists beyond their places.
    whole("potential_result", BodyWriter(23, 238).u8(1).u8(0).u8(5));
    whole("potential_target_11", BodyWriter(23, 238).u8(1).u8(11).u8(3));
    whole("upgrade_result", BodyWriter(44, 1).u8(4));
    BodyWriter stars(66, 11);
    stars.u8(51);
    for (int i = 0; i < 51; ++i)
      stars.u8(1).u8(5).u8(0).u32(10).u32(20);
    whole("star_list_51", std::move(stars));
    whole("star_list_cut", BodyWriter(66, 11).u8(2).u8(1).u8(5));
    BodyWriter prayers(66, 21);
    prayers.u8(11);
    for (uint16_t i = 1; i <= 11; ++i)
      prayers.u16(uint16_t(4000 + i));
    whole("prayer_list_11", std::move(prayers));
  }
  // The transformation's answers and the job window's replies: each
  // sub-code with its fields, unknown values and bodies cut short.
  {
    using fixtures::BodyWriter;
    const auto whole = [&](const std::string& name, BodyWriter w) {
      const std::string body = w.take();
      WriteSeed(root, t, name.c_str(), Bytes(body.begin(), body.end()));
    };
    for (const uint8_t state : {0, 1, 2, 3, 9})
      whole("transform_state_" + std::to_string(state), BodyWriter(23, 107).u8(1).u8(state));
    whole("transform_ask", BodyWriter(23, 107).u8(2).u16(15'400));
    whole("transform_ask_cut", BodyWriter(23, 107).u8(2).u8(5));
    whole("transform_refused", BodyWriter(23, 107).u8(3).u8(4));
    whole("job_space", BodyWriter(79, 2).u8(1));
    whole("job_changed", BodyWriter(79, 3).u8(1).u8(8).u8(10));
    whole("job_changed_other", BodyWriter(79, 3).u8(1).u8(200).u8(0));
    whole("job_changed_cut", BodyWriter(79, 3).u8(1));
    whole("rename_result", BodyWriter(10, 4).u8(1));
    whole("bulletin_text", BodyWriter(2, 9).u8(1).bytes("news\rmore"));
  }
}

}  // namespace fuzzseeds
