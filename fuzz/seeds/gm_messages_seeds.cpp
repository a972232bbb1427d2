// Seeds of the GM tools' harness: the GM results, the GM centre's lists, the
// monitor's reports and the item grant's answer, whole and cut short.
#include "fuzz/seeds/gm_messages_seeds.h"

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

using fixtures::BodyWriter;

// These values are the mode bytes of the harness's chunks, so they must stay in step with its
// numbering. Each mode stands for one major: 16, 199, 200, 78 and 23 in this order.
enum Mode : uint8_t { kResults = 0, kCentre = 1, kMonitor = 2, kCalculator = 3, kItems = 4 };

// The mode replaces the major, which is dropped from the body, so the two must agree at each call.
// For example, kItems with the body 23, 82, 51 becomes mode 4 with the bytes 82, 51. The chunk's
// length is a single byte, so a body must stay short.
SeedChunk Chunk(Mode to, BodyWriter body) {
  return {to, body.take().substr(1)};
}

}  // namespace

void WriteGmMessagesSeeds(const std::string& root) {
  const std::string t = "gm_messages";
  // All chunks of a seed end up in one input in the order listed.
  const auto seed = [&](const std::string& name, const std::vector<SeedChunk>& chunks) {
    WriteSeed(root, t, name, SeedInput(chunks));
  };
  // The first list counts two entries and holds both, the second counts none and ends there.
  seed("name_lists",
       {Chunk(kResults, BodyWriter(16, 14).u16(2).u32(5).pstr("Ann").u32(6).pstr("Bo")),
        Chunk(kResults, BodyWriter(16, 15).u16(0))});
  // The three bodies share minor 23 but differ in their first byte (1, 14, 12) and in the fields
  // after it.
  seed("action_results",
       {Chunk(kResults, BodyWriter(16, 23).u8(1).u32(4'500'123).u8(6).u32(30).u8(1)),
        Chunk(kResults, BodyWriter(16, 23).u8(14).u32(9).u8(0).u16(3)),
        Chunk(kResults, BodyWriter(16, 23).u8(12).u32(0x0100000A).u8(3))});
  seed("lists", {Chunk(kResults, BodyWriter(16, 10).pstr("Cy").u32(3).u32(90'061).pstr("spam")),
                 Chunk(kResults, BodyWriter(16, 21).u32(77).u32(5).u32(60)),
                 Chunk(kResults, BodyWriter(16, 27).u32(3).u32(0x04030201).u32(2).u32(2).u32(10)),
                 Chunk(kResults, BodyWriter(16, 31).u16(1).u16(1).u8(2).u32(3).u8(4))});
  // The first list's count of 2 matches its entries. The last one claims 1,000,000,000 but holds
  // one name without the two numbers that should follow it.
  seed("online",
       {Chunk(kCentre,
              BodyWriter(199, 10).u32(2).pstr("Ann").u32(5).u16(1).pstr("Bo").u32(6).u16(2)),
        Chunk(kCentre, BodyWriter(199, 11).pstr("Cy").u32(5).u16(3)),
        Chunk(kCentre, BodyWriter(199, 13).u32(5)),
        Chunk(kCentre, BodyWriter(199, 10).u32(1'000'000'000).pstr("Ed"))});
  seed("channels", {Chunk(kCentre, BodyWriter(199, 14).bytes("news")),
                    Chunk(kCentre, BodyWriter(199, 12).u8(1).u32(8).bytes("hello")),
                    Chunk(kCentre, BodyWriter(199, 3).u32(9).f64(46'000.5).bytes("help")),
                    Chunk(kCentre, BodyWriter(199, 7).u32(9).u16(1))});
  seed("monitor",
       {Chunk(kMonitor, BodyWriter(200, 103).u8(1).u8(2).u32(33).u16(3)),
        Chunk(kMonitor, BodyWriter(200, 104).u8(2).u8(2).u8(3).u32(5).u32(6).bytes("x")),
        Chunk(kMonitor, BodyWriter(200, 5).u8(1).u16(50).u32(2).u16(3).u32(5)),
        Chunk(kMonitor, BodyWriter(200, 201).u8(4).u8(1).u32(300).u32(1).u32(2).u32(3).u32(4)),
        Chunk(kMonitor, BodyWriter(200, 102).u8(1).u32(0x0100000A).u16(9))});
  // This seed mixes two modes. The first 23/82 body has a second byte after its code, the next
  // ends right after the code.
  seed("grant",
       {Chunk(kItems, BodyWriter(23, 82).u8(12).u8(0x93)), Chunk(kItems, BodyWriter(23, 82).u8(51)),
        Chunk(kCalculator, BodyWriter(78, 1).f64(15.0))});
}

}  // namespace fuzzseeds
