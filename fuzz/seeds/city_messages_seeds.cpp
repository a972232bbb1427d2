/*
 * Writes the inputs of the city_messages target, one message body per seed with nothing put in
 * front of it. The entry and task bodies come from the demo city fixtures, and the others are
 * built field by field, nearly all of them with major 92. The demo world is made first because the
 * entry bodies are derived from it and the disaster seeds use its account number. No seed relies
 * on another, so the order of the writes matters just where a fixture result is reused.
 */
#include "fuzz/seeds/city_messages_seeds.h"

#include <string>
#include <vector>

#include "fixtures/demo_city.h"
#include "fixtures/demo_rules.h"
#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteCityMessagesSeeds(const std::string& root) {
  // Each seed is the whole body: its first byte picks the major.
  const auto seed = [&](const std::string& name, const std::string& body) {
    // The major stays in place here, so bodies from BodyWriter and from the fixtures can be passed
    // as they are.
    WriteSeed(root, "city_messages", name, fixtures::Bytes(body.begin(), body.end()));
  };
  using fixtures::BodyWriter;
  const fixtures::DemoWorld world = fixtures::CityWorld();
  const std::vector<std::string> entry = fixtures::CityEntryBodies(world);
  // The bodies are picked by position: the fixture must return at least two, with the area kind
  // first and the layout second.
  seed("area_kind", entry[0]);
  seed("layout", entry[1]);
  // Drops the last 30 bytes. If the layout were shorter than that, the unsigned subtraction would
  // wrap and substr would keep the whole body.
  seed("layout_cut", entry[1].substr(0, entry[1].size() - 30));
  // The bare 92/33 is the report handed to the fixture, and its first two answers become seeds.
  // The 92/33 bodies further down carry fields after the minor.
  const std::vector<std::string> task = fixtures::CityReportAnswers(BodyWriter(92, 33).take());
  seed("task_queue", task[0]);
  seed("task_entry", task[1]);
  // A count of 2, then two pairs of a byte and a 32-bit number: 1 with 3, and 11 with 7.
  seed("task_times", BodyWriter(92, 5).u8(2).u8(1).u32(3).u8(11).u32(7).take());
  seed("task_state", BodyWriter(92, 6).u8(2).u16(106).u8(1).u16(90).u8(0).u8(1).take());
  seed("task_done", BodyWriter(92, 7).u8(1).u8(1).take());
  seed("remove", BodyWriter(92, 9).u8(3).u16(109).take());
  seed("remove_many", BodyWriter(92, 16).u8(2).u8(1).u8(200).u8(1).u8(7).take());
  seed("move", BodyWriter(92, 37).u8(1).u8(40).u8(40).take());
  // Writes disaster_1 to disaster_6, which differ in the first byte after the minor. The account
  // is that of the demo world, the same one the entry bodies are made from.
  for (uint8_t d = 1; d <= 6; ++d)
    seed("disaster_" + std::to_string(d),
         BodyWriter(92, 19).u8(d).u32(world.AccountNumber).u8(1).u16(105).u8(1).u8(3).take());
  seed("event", BodyWriter(92, 61)
                    .f64(45000.5)
                    .u8(12)
                    .u16(105)
                    .u32(0)
                    .u16(1)
                    .u16(2)
                    .u16(0)
                    .u16(3)
                    .pstr("Ann")
                    .take());
  seed("timed_effect", BodyWriter(92, 33).u8(1).u8(1).u16(1627).u8(0).u8(1).take());
  seed("view_start", BodyWriter(92, 35).take());
  // The seven values all differ, so counters read in the wrong order can be told apart.
  seed("counters", BodyWriter(92, 21).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).take());
  seed("major_89", BodyWriter(89, 1).take());
  // Roads: one laid, the whole list (the last entry cut), one removed, hit
  // points; and the other shapes of 92/33.
  seed("road_built", BodyWriter(92, 12).u8(1).u8(30).u8(40).take());
  // The count says 3 and a full entry has 5 bytes: a number, two coordinates and a 16-bit value.
  // The third entry stops after 3 and 32, so 3 of its bytes are absent.
  seed("road_list", BodyWriter(92, 13)
                        .u8(3)
                        .u8(1)
                        .u8(30)
                        .u8(40)
                        .u16(100)
                        .u8(2)
                        .u8(31)
                        .u8(40)
                        .u16(40)
                        .u8(3)
                        .u8(32)
                        .take());
  seed("road_removed", BodyWriter(92, 14).u8(1).take());
  seed("road_hp", BodyWriter(92, 15).u8(2).u16(7).take());
  seed("timed_effect_flags",
       BodyWriter(92, 33).u8(1).u8(4).u16(1627).u8(0).u8(1).u8(0).u8(3).u8(0).take());
  // The byte after the minor sets the shape of 92/33: 1 in the timed effects, 2 here and 3 in the
  // sale. The last two have the same fields behind it, so that byte alone separates them.
  seed("shop_buy", BodyWriter(92, 33).u8(2).u8(1).u32(5).take());
  seed("shop_sale", BodyWriter(92, 33).u8(3).u8(1).u32(5).take());
  // The city cards' answers: a stolen haul, a card used on the city (both
  // modes) and a refusal.
  seed("card_result", BodyWriter(92, 56).u8(3).u32(9201).u16(10).u16(0).u16(4).take());
  // Mode 1 has 11 bytes after the mode byte: one 32-bit id, a byte and three 16-bit amounts. Mode
  // 2 in the next seed has 8, two 32-bit ids, so the mode must be read before the rest.
  seed("card_used_on_you", BodyWriter(92, 57).u8(1).u32(5000).u8(3).u16(1).u16(2).u16(3).take());
  seed("card_used_by_guild", BodyWriter(92, 57).u8(2).u32(9201).u32(5000).take());
  seed("card_refused", BodyWriter(92, 58).u8(3).u8(2).take());
}

}  // namespace fuzzseeds
