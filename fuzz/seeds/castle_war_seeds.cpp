/*
 * Writes the inputs of the castle_war target, where a leading kind byte tells how the rest is to
 * be read: 0 for a major 70 body, 1 for a major 39 body and 2 for an emblem cache. The bodies are
 * first built whole, then two small lambdas drop the major and pass the rest to a common one that
 * adds the kind and writes the seed. Cache bytes go to that common step directly, as they have no
 * major to drop. The cut seeds reuse the bytes of the whole ones, so they follow any change in the
 * fixtures.
 */
#include "fuzz/seeds/castle_war_seeds.h"

#include <cstdint>
#include <string>

#include "fixtures/demo_castle_war.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteCastleWarSeeds(const std::string& root) {
  using fixtures::BodyWriter;
  const auto seed = [&](const std::string& name, uint8_t kind, const std::string& bytes) {
    fixtures::Bytes input{kind};
    input.insert(input.end(), bytes.begin(), bytes.end());
    WriteSeed(root, "castle_war", name, input);
  };
  // Bodies from the minor on: the major byte goes.
  const auto castle = [&](const std::string& name, const std::string& body) {
    // For war_start the body 70 1 5 becomes the input 0 1 5. The body must not be empty, as
    // substr(1) would then throw.
    seed(name, 0, body.substr(1));
  };
  castle("war_start", BodyWriter(70, 1).u8(5).take());
  castle("war_result", BodyWriter(70, 1).u8(8).u8(1).pstr("Rose").u32(500).take());
  // The id has its top bit set: read as a signed 32-bit number it is -2147483647.
  castle("war_owner_negative", BodyWriter(70, 1).u8(23).pstr("Oak").u32(0x8000'0001u).take());
  castle("war_names", BodyWriter(70, 1).u8(21).u8(2).pstr("Al").pstr("Bo").take());
  castle("war_countdown", BodyWriter(70, 1).u8(11).u32(30).take());
  castle("war_npc_broken", BodyWriter(70, 1).u8(51).pstr("A").pstr("B").u16(20158).take());
  // A count of 2, then the pairs 1 with a twenty-letter name and 9 with "X".
  castle("list_replace",
         BodyWriter(70, 3).u8(2).u8(2).u8(1).pstr(std::string(20, 'N')).u8(9).pstr("X").take());
  castle("list_set", BodyWriter(70, 4).u8(1).u8(3).u8(4).pstr("D").take());
  castle("list_clear", BodyWriter(70, 5).u8(1).u8(4).take());
  castle("guard", BodyWriter(70, 6).u8(1).pstr("Rose").take());
  castle("phase", BodyWriter(70, 11).u8(3).take());
  const auto guild = [&](const std::string& name, const std::string& body) {
    seed(name, 1, body.substr(1));
  };
  // The entry bodies can have other majors, and kind 1 stands for 39, so the rest are passed over.
  // The seed name is fixed, so a second matching body would share it.
  for (const std::string& body : fixtures::CastleWarEntryBodies())
    if (uint8_t(body[0]) == 39) guild("ensign_index", body);
  guild("ensign_list", fixtures::CastleWarEnsignAnswer());
  // The cut is made before the major goes, so at most 99 bytes of payload follow the kind byte. A
  // shorter answer would be kept whole by substr.
  guild("ensign_list_cut", fixtures::CastleWarEnsignAnswer().substr(0, 100));
  guild("ensign_own", BodyWriter(39, 30).u8(2).bytes(std::string(288, '\x12')).take());
  guild("ensign_preset", BodyWriter(39, 34).i32(600).u8(7).take());
  const fixtures::Bytes cache = fixtures::CastleWarEnsignCache();
  seed("cache", 2, std::string(cache.begin(), cache.end()));
  // Unlike substr, iterator arithmetic does not clamp, so the fixture's cache must hold at least
  // 300 bytes.
  seed("cache_cut", 2, std::string(cache.begin(), cache.begin() + 300));
}

}  // namespace fuzzseeds
