// Seeds of the inventory replies: one per row, with the edges the handlers
// check (a slot outside its list, a short record, a zero count).
#include "fuzz/seeds/inventory_messages_seeds.h"

#include <cstdint>
#include <string>

#include "fixtures/frame_writer.h"
#include "fixtures/item_record_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

fixtures::ItemRecord Record(uint8_t slot, uint16_t id, uint16_t count, uint8_t plusLevel = 0) {
  fixtures::ItemRecord r{slot, id, count, 10, 1, 2, 7};
  r.TimeValue = 46'000.5;
  r.PlusLevel = plusLevel;
  return r;
}

void Seed(const std::string& root, const std::string& name, fixtures::BodyWriter& w) {
  const std::string body = w.take();
  // The harness takes the minor and what follows it.
  WriteSeed(root, "inventory_messages", name, fixtures::Bytes(body.begin() + 1, body.end()));
}

}  // namespace

void WriteInventoryMessagesSeeds(const std::string& root) {
  using fixtures::BodyWriter;
  {
    BodyWriter w(23, 5);
    w.bytes(fixtures::InventoryRecordBytes(Record(1, 1, 30)));
    w.bytes(fixtures::InventoryRecordBytes(Record(2, 4, 1)));
    w.bytes(fixtures::InventoryRecordBytes(Record(51, 2, 5)));
    Seed(root, "list_slot_51", w);
  }
  {
    BodyWriter w(23, 88);
    w.bytes(fixtures::InventoryRecordBytes(Record(0, 1, 3)));
    Seed(root, "reload_slot_0", w);
  }
  for (const uint8_t minor : {6, 68, 203}) {
    BodyWriter w(23, minor);
    w.bytes(fixtures::GrantRecordBytes(Record(0, 3, 1, 7)));
    Seed(root, "grant_" + std::to_string(minor), w);
  }
  {
    BodyWriter w(23, 8);
    w.bytes(fixtures::AddedItemRecordBytes(Record(4, 1, 0)));
    Seed(root, "added_zero_count", w);
  }
  BodyWriter taken(23, 7);
  Seed(root, "taken", taken.u16(1).u8(60));
  BodyWriter count(23, 9);
  Seed(root, "slot_count", count.u8(1).u8(2));
  BodyWriter moved(23, 10);
  Seed(root, "moved", moved.u8(1).u8(5).u8(3));
  BodyWriter swapped(23, 29);
  Seed(root, "swapped", swapped.u8(1).u8(2));
  BodyWriter removed(23, 26);
  Seed(root, "removed", removed.u16(1).u8(1));
  for (const uint8_t minor : {43, 47, 61}) {
    BodyWriter w(23, minor);
    for (const auto& r : {Record(1, 1, 5), Record(11, 3, 1), Record(51, 1, 1)})
      w.bytes(fixtures::ShortListRecordBytes(r));
    Seed(root, "list_" + std::to_string(minor), w);
  }
  for (const uint8_t minor : {44, 48, 60}) {
    BodyWriter w(23, minor);
    w.u16(1);
    if (minor == 44)
      w.u8(70);
    else
      w.u16(0x0146);
    w.u8(0).u8(0).u8(0);
    Seed(root, "single_" + std::to_string(minor), w);
  }
  for (const uint8_t minor : {45, 49, 62}) {
    BodyWriter w(23, minor);
    Seed(root, "clear_" + std::to_string(minor), w.u8(10));
  }
  BodyWriter used(23, 52);
  Seed(root, "used", used.u8(0).u16(1).u8(2).u8(3).u16(3).u8(1).u8(11).u16(1).u8(1).u8(0));
  BodyWriter granted(23, 100);
  Seed(root, "granted", granted.u8(5).u16(1).u8(3).u8(0).u16(2).u8(1));
  BodyWriter deferred(23, 101);
  Seed(root, "deferred", deferred.u16(1).u8(2).u16(3));
  BodyWriter notice(23, 89);
  Seed(root, "notice", notice.u8(19));
  BodyWriter rename(23, 179);
  Seed(root, "rename", rename.u8(1));
  BodyWriter menu(23, 254);
  Seed(root, "menu_answer", menu.u8(1));
  BodyWriter noop(23, 20);
  Seed(root, "no_op", noop.u8(1).u8(2));
}

}  // namespace fuzzseeds
