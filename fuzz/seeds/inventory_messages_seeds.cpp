// Seeds of the inventory replies: one per row, with the edges the handlers
// check (a slot outside its list, a short record, a zero count).
#include "fuzz/seeds/inventory_messages_seeds.h"

#include <cstdint>
#include <string>
#include <utility>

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

void WriteEquipSeeds(const std::string& root);
void WriteItemUseSeeds(const std::string& root);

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
  WriteEquipSeeds(root);
  WriteItemUseSeeds(root);
}

// The item-use replies: the texts with and without their fields, a slot's
// wear past the inventory and a card's item id cut short.
void WriteItemUseSeeds(const std::string& root) {
  using fixtures::BodyWriter;
  struct Row {
    const char* Name;
    uint8_t Minor;
    std::initializer_list<uint8_t> Fields;
  };
  const Row rows[] = {
      {"use_sound", 15, {}},
      {"use_unavailable", 25, {}},
      {"use_remote_flag", 41, {1}},
      {"use_adjusted", 78, {1}},
      {"use_remote_state", 87, {2}},
      {"use_card_item", 139, {3, 0x39, 0x75}},
      {"use_card_item_short", 139, {3, 1}},
      {"use_atm", 165, {2}},
      {"use_slot_wear", 177, {4, 255}},
      {"use_slot_wear_51", 177, {51, 9}},
      {"use_removed", 223, {1, 0, 3}},
      // The magic map's wear reply and its refusal, whole and cut short.
      {"magic_map_wear", 168, {0, 1, 5, 30, 0, 0, 0, 0}},
      {"magic_map_wear_partner", 168, {0, 3, 4, 30, 0, 0, 0, 11}},
      {"magic_map_wear_short", 168, {0, 1, 5, 30}},
      {"magic_map_refused", 169, {5}},
      {"magic_map_refused_51", 169, {51}},
      {"magic_map_refused_short", 169, {}},
  };
  for (const Row& row : rows) {
    BodyWriter w(23, row.Minor);
    for (const uint8_t b : row.Fields)
      w.u8(b);
    Seed(root, row.Name, w);
  }
}

// The equipment kinds: lists with a spare byte, take-offs and put-ons of
// the player and a partner, wear, breakage, forge and used-up replies, and
// indexes just past their tables.
void WriteEquipSeeds(const std::string& root) {
  using fixtures::BodyWriter;
  {
    BodyWriter w(23, 11);
    w.u16(3).u8(5).u8(1).u8(2).u16(0).f64(46'000.5).u8(0).u8(0).u16(0).u8(0).u8(0).u8(0);
    w.u16(6).u8(0).u8(0).u8(0).u16(0).f64(0).u8(0).u8(0).u16(0).u8(0).u8(0).u8(0).u8(9);
    Seed(root, "equip_worn_list", w);
  }
  {
    BodyWriter w(23, 204);
    w.u16(8).u8(0).u8(0).u8(0).u16(0).f64(0).u8(0).u8(0).u16(0).u8(9).u8(0).u8(0).u8(2).u8(0);
    w.u16(7).u8(0).u8(0).u8(0).u16(0).f64(0).u8(0).u8(0).u16(0).u8(0).u8(0).u8(0).u8(0).u8(0);
    Seed(root, "equip_part_list", w);
  }
  struct Row {
    const char* Name;
    uint8_t Minor;
    std::initializer_list<uint8_t> Fields;
  };
  const Row rows[] = {
      {"equip_remove", 12, {4}},
      {"equip_take_off", 16, {1, 7, 0}},
      {"equip_take_off_slot_51", 16, {1, 51, 0}},
      {"equip_put_on", 17, {3, 4, 1}},
      {"equip_clear", 19, {7}},
      {"equip_partner_remove", 21, {1, 4}},
      {"equip_partner_take_off", 22, {10, 4, 9, 0}},
      {"equip_partner_11", 22, {11, 4, 9, 0}},
      {"equip_partner_put_on", 23, {2, 5, 0}},
      {"equip_wear", 27, {4, 225}},
      {"equip_partner_wear", 28, {3, 4, 250}},
      {"equip_partner_cleared", 51, {1, 4}},
      {"equip_put_on_costume", 205, {3, 4, 0}},
      {"equip_partner_costume", 206, {2, 3, 0}},
      {"equip_take_off_part", 208, {12, 6, 0}},
      {"equip_partner_part", 209, {1, 7, 8, 1}},
      {"equip_remove_part", 210, {13}},
      {"equip_partner_remove_part", 211, {1, 7}},
      {"equip_clear_part", 213, {7}},
      {"equip_partner_part_cleared", 214, {1, 12}},
      {"equip_put_on_17", 217, {3, 4, 9, 0}},
      {"equip_swap", 218, {7, 12}},
      {"equip_partner_17", 219, {1, 3, 8, 0}},
      {"equip_partner_swap", 220, {1, 7, 0}},
      {"equip_part_wear", 221, {7, 250}},
      {"equip_partner_part_wear", 222, {2, 7, 250}},
      {"equip_forge", 242, {0, 4, 1}},
      {"equip_upgrade", 250, {4, 250, 2}},
      {"equip_item_forge", 253, {5, 0}},
  };
  for (const Row& row : rows) {
    BodyWriter w(23, row.Minor);
    for (const uint8_t field : row.Fields)
      w.u8(field);
    Seed(root, row.Name, w);
  }
  BodyWriter broken(23, 35);
  Seed(root, "equip_broken", broken.u8(1).u16(6));
  BodyWriter partBroken(23, 212);
  Seed(root, "equip_part_broken", partBroken.u8(0).u8(7).u16(8));
  BodyWriter wear(23, 140);
  Seed(root, "equip_item_wear", wear.u8(1).u8(3).u8(4).u32(300).u8(2));
  BodyWriter usedUp(23, 140);
  Seed(root, "equip_used_up", usedUp.u8(2).u8(2).u8(4).u8(0).u16(7));
  BodyWriter usedUpOwner(23, 140);
  Seed(root, "equip_used_up_owner",
       usedUpOwner.u8(2).u8(5).u8(0).u8(0).u16(0).u16(6).bytes("Owner").u8(0).u8(0));
  BodyWriter serverTime(23, 140);
  Seed(root, "equip_server_time_short", serverTime.u8(3).u8(1));
  BodyWriter partnerWorn(23, 24);
  Seed(root, "equip_partner_worn_item",
       partnerWorn.u8(1).u16(6).u8(10).u8(0).u8(0).u16(0).f64(0).u8(0).u8(0).u16(0));
  BodyWriter partnerPart(23, 207);
  Seed(root, "equip_partner_part_item",
       partnerPart.u8(2).u16(8).u8(0).u8(0).u8(0).u16(0).f64(0).u8(0).u8(0).u16(0).u8(9));
  BodyWriter glow(23, 235);
  Seed(root, "equip_glow", glow.u8(1).u32(1).u8(40).u8(4));
  // Major 94: a first byte 0, then the minor.
  for (const auto& [name, body] :
       {std::pair<const char*, std::string>{"equip_to_store", std::string("\x00\x02\x04\x00", 4)},
        {"equip_partner_to_store", std::string("\x00\x03\x01\x04\x01", 5)}})
    WriteSeed(root, "inventory_messages", name, fixtures::Bytes(body.begin(), body.end()));
}

}  // namespace fuzzseeds
