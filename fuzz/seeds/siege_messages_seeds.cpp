/*
 * Builds starting inputs for the siege_messages target and hands them to WriteSeed under the given
 * root. An input is a kind byte, then the message body without its major byte, so the minor comes
 * second. Kind 0 goes with the battle messages and kind 1 with the royale ones.
 */
#include "fuzz/seeds/siege_messages_seeds.h"

#include <cstdint>
#include <string>

#include "fixtures/demo_siege_mercenary.h"
#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteSiegeMessagesSeeds(const std::string& root) {
  using fixtures::BodyWriter;
  // Bodies from the minor on: the major byte goes.
  const auto seed = [&](const std::string& name, uint8_t kind, const std::string& body) {
    fixtures::Bytes input{kind};
    input.insert(input.end(), body.begin() + 1, body.end());
    WriteSeed(root, "siege_messages", name, input);
  };
  // The substr drops the two header bytes and leaves 2 + 1 + 4 + 1 = 8 bytes, so the record can be
  // placed inside other bodies.
  const std::string record = BodyWriter(0, 0).u16(3).u8(1).i32(500).u8(2).take().substr(2);
  seed("battles", 0, fixtures::SiegeBattleDataBody());
  seed("battles_four", 0, BodyWriter(70, 9).u8(4).u8(1).u8(1).u8(1).u8(0).u8(2).u8(1).take());
  seed("state", 0, BodyWriter(70, 10).u16(10065).u8(1).u8(2).take());
  seed("result", 0, BodyWriter(70, 12).u8(4).take());
  seed("gone", 0, BodyWriter(70, 13).bytes(record).take());
  seed("added", 0, BodyWriter(70, 14).bytes(record).take());
  seed("list", 0, BodyWriter(70, 15).u8(1).u32(2).bytes(record).bytes(record).take());
  // The count announces 0xFFFFFFFF records, but only one of 8 bytes follows.
  seed("list_huge", 0, BodyWriter(70, 15).u8(2).u32(0xFFFF'FFFFu).bytes(record).take());
  seed("key_gone", 0, BodyWriter(70, 16).u16(3).take());
  for (const std::string& body : fixtures::SiegeRoyaleBodies())
    seed("royale_" + std::to_string(uint8_t(body[1])), 1, body);
  seed("royale_refusal", 1, BodyWriter(77, 1).u8(9).take());
  // The body ends right after the first name, though the count before it is 3.
  seed("ranking_cut", 1, BodyWriter(77, 2).i32(3).pstr("Ann").take());
  seed("ranking_huge", 1, BodyWriter(77, 2).i32(0x7FFF'FFFF).take());
  seed("wins_cut", 1, BodyWriter(77, 3).u8(1).take());
}

}  // namespace fuzzseeds
