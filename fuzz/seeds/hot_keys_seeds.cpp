// Seeds of the hot-key harness: full tables, a record cut short, and the page
// bytes the bar skips (0, 4) or stops at (128).
#include "fuzz/seeds/hot_keys_seeds.h"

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

// Returns the writer so that a caller can go on after the record, as the partial seed does. A
// record takes five bytes.
BodyWriter& Record(BodyWriter& w, uint8_t kind, uint16_t id, uint8_t page, uint8_t slot) {
  return w.u8(kind).u16(id).u8(page).u8(slot);
}

// Mode 0 stands for a body of major 40, so the major itself is dropped.
SeedChunk Table(BodyWriter w) {
  return {0, w.take().substr(1)};
}

const SeedChunk kKeys{1, std::string("\x01\x02\x03\x09\x04\x05\x06\x07\x08", 9)};

}  // namespace

void WriteHotKeysSeeds(const std::string& root) {
  const std::string t = "hot_keys";
  const auto seed = [&](const std::string& name, const std::vector<SeedChunk>& chunks) {
    WriteSeed(root, t, name, SeedInput(chunks));
  };
  BodyWriter full(40, 1);
  // Odd slots get kind 1 with id 30001, even ones kind 2 with 12000 plus the slot, so slot 4 gets
  // 12004. The 24 records take 120 bytes and the minor one more, which still fits the chunk's
  // length byte.
  for (uint8_t page = 1; page <= 3; ++page)
    for (uint8_t slot = 1; slot <= 8; ++slot)
      Record(full, slot % 2 ? 1 : 2, slot % 2 ? 30001 : uint16_t(12000 + slot), page, slot);
  seed("records", {Table(std::move(full)), kKeys});

  BodyWriter partial(40, 1);
  // The second record ends after its id, without page and slot.
  Record(partial, 1, 30001, 1, 1).u8(2).u16(12001);
  seed("partial_record", {Table(std::move(partial)), kKeys});

  // The odd page sits between two ordinary records, so the seed also shows whether the reader gets
  // to the third one.
  for (const uint8_t page : {0, 4, 128}) {
    BodyWriter bad(40, 1);
    Record(bad, 1, 30001, 1, 2);
    Record(bad, 2, 12001, page, 3);
    Record(bad, 1, 30001, 2, 4);
    seed("page_" + std::to_string(page), {Table(std::move(bad)), kKeys});
  }
}

}  // namespace fuzzseeds
