// Seeds of the chat harness: every chat reply whole, the lines that a
// blacklist entry, a ban or the switches drop, and bodies cut short.
#include "fuzz/seeds/chat_messages_seeds.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

using fixtures::BodyWriter;
using fixtures::Bytes;

// These values are written into the seeds as mode bytes, so they must match the numbers the
// harness reads.
enum Mode : uint8_t { kChat = 0, kFriends = 1, kQuestion = 2, kSwitches = 3 };

// Drops the major, which the mode byte already implies: a 2/8 body becomes mode 0 with the single
// byte 8. Switch chunks have no major, so they are built directly and must not pass through here.
SeedChunk Reply(Mode to, BodyWriter body) {
  return {to, body.take().substr(1)};
}

SeedChunk Chat(BodyWriter body) {
  return Reply(kChat, std::move(body));
}

// An ordinary player and a game master of the harness's world list.
constexpr uint32_t kPlayer = 5;
constexpr uint32_t kGm = 300;

}  // namespace

void WriteChatMessagesSeeds(const std::string& root) {
  const std::string t = "chat_messages";
  // Joins the chunks into one input, so what an early chunk sets can act on the later ones and
  // their order matters.
  const auto seed = [&](const std::string& name, const std::vector<SeedChunk>& chunks) {
    WriteSeed(root, t, name, SeedInput(chunks));
  };
  // 59 + 2 + 19 makes 80 bytes. The two middle bytes sit at offsets 59 and 60, so a cut after 60
  // bytes falls between them, and the second one, 0x40, is '@' when read alone. The b's come from
  // a separate string because a 'b' straight after \x40 would be read as another hex digit.
  const std::string long80 = std::string(59, 'a') + "\xA4\x40" + std::string(19, 'b');

  std::vector<SeedChunk> lines;
  for (const uint8_t minor : {0, 1, 2, 3, 4, 5, 6, 11, 14})
    lines.push_back(Chat(BodyWriter(2, minor).u32(kPlayer).bytes(long80)));
  // The same minor and text as one of the lines above, so the sender is what differs.
  lines.push_back(Chat(BodyWriter(2, 1).u32(kGm).bytes(long80)));
  // Minors 7 and 10 carry a name between the sender's id and the text, and minor 10 has a style
  // byte after the name as well.
  lines.push_back(Chat(BodyWriter(2, 7).u32(kPlayer).pstr("Al").bytes("hi")));
  for (const uint8_t style : {0, 1, 2})
    lines.push_back(Chat(BodyWriter(2, 10).u32(kPlayer).pstr("Al").u8(style).bytes(long80)));
  lines.push_back(Chat(BodyWriter(2, 12).bytes("plain")));
  seed("lines", lines);
  // The length 3 is needed: without it the string would end at the first zero byte and be empty.
  // The switches come first so that they are set before the two lines arrive.
  seed("separated", {{kSwitches, std::string("\0\0\1", 3)},
                     Chat(BodyWriter(2, 10).u32(kPlayer).pstr("Al").u8(1).bytes("hi")),
                     Chat(BodyWriter(2, 11).u32(0).bytes("news"))});

  // Some minors appear twice because a byte changes what follows. After 2/21, a 1 comes with two
  // names, while a 2 comes with a name and a 16-bit number.
  seed("notices", {
                      Chat(BodyWriter(2, 8)),
                      Chat(BodyWriter(2, 9).u8(1).bytes("note")),
                      Chat(BodyWriter(2, 9).u8(0)),
                      Chat(BodyWriter(2, 13).u8(1)),
                      Chat(BodyWriter(2, 13).u8(4)),
                      Chat(BodyWriter(2, 15).u16(101).u16(102).u8(3).pstr("Bo")),
                      Chat(BodyWriter(2, 16).pstr("M").pstr("A").u8(1)),
                      Chat(BodyWriter(2, 17).pstr("M").pstr("A").u8(3)),
                      Chat(BodyWriter(2, 18).u16(102).u8(2).u8(37).pstr("Bo")),
                      Chat(BodyWriter(2, 19).u8(3).pstr("Bo").u16(200).u16(34334)),
                      Chat(BodyWriter(2, 21).u8(1).pstr("Bo").pstr("Pa")),
                      Chat(BodyWriter(2, 21).u8(2).pstr("Bo").u16(101)),
                      Chat(BodyWriter(2, 22).u8(9).pstr("Bo")),
                  });

  // A blacklist entry, then the sender's lines; the list replaced by a
  // 21-record list, which empties it.
  std::string list21;
  // BodyWriter(0) puts one byte in front, which substr(1) takes off to leave the bare record. A
  // record is 4 id bytes, a length byte and "N", so 21 of them take 126 bytes. With the minor and
  // the byte after it the chunk has 128 bytes, which still fits its length byte.
  for (uint32_t id = 1; id <= 21; ++id)
    list21 += BodyWriter(0).u32(id).pstr("N").take().substr(1);
  // The entry must come before the "hi" lines for them to meet it. The ids 1 to 21 include
  // kPlayer, and "back" comes last to try the same sender after the list has changed.
  seed("blacklist",
       {Reply(kFriends, BodyWriter(14, 13).u8(1).u32(kPlayer).pstr("P5")),
        Chat(BodyWriter(2, 1).u32(kPlayer).bytes("hi")),
        Chat(BodyWriter(2, 6).u32(kPlayer).bytes("hi")),
        Reply(kFriends, BodyWriter(14, 13).u8(0).bytes(list21)),
        Reply(kFriends, BodyWriter(14, 14).u32(kPlayer)), Reply(kFriends, BodyWriter(14, 17)),
        Chat(BodyWriter(2, 1).u32(kPlayer).bytes("back"))});

  // The 16/7 chunk precedes the chat line so that the ban is in place when the line arrives. The
  // four replies after it are a bare minor.
  seed("bans", {Reply(kQuestion, BodyWriter(16, 7).u8(1).u8(0x7F).u32(30)),
                Chat(BodyWriter(2, 2).u32(kPlayer).bytes("hi")),
                Reply(kQuestion, BodyWriter(16, 13)), Reply(kQuestion, BodyWriter(16, 8)),
                Reply(kQuestion, BodyWriter(16, 20)), Reply(kQuestion, BodyWriter(16, 30))});

  // 0xFF 0x0F sets twelve bits over two bytes, and the lines follow so that they meet those
  // switches.
  seed("switches_off", {{kSwitches, std::string("\xFF\x0F", 2)},
                        Chat(BodyWriter(2, 1).u32(kPlayer).bytes("hi")),
                        Chat(BodyWriter(2, 4).u32(kPlayer).bytes("gm"))});

  // These bodies end inside or just before a field. 2/1 has one byte where a four-byte id belongs,
  // 2/7 promises a name of 9 bytes and gives 2, and 14/13 promises 40 and gives none.
  seed("short", {
                    Chat(BodyWriter(2, 1).u8(5)),
                    Chat(BodyWriter(2, 7).u32(kPlayer).u8(9).bytes("Al")),
                    Chat(BodyWriter(2, 10).u32(kPlayer).pstr("Al")),
                    Chat(BodyWriter(2, 16).pstr("M")),
                    Chat(BodyWriter(2, 19).u8(1).pstr("Bo").u16(200)),
                    Chat(BodyWriter(2, 21).u8(2).pstr("Bo").u8(1)),
                    Reply(kFriends, BodyWriter(14, 13).u8(1).u32(kPlayer).u8(40)),
                    Reply(kQuestion, BodyWriter(16, 7).u8(1)),
                });
}

}  // namespace fuzzseeds
