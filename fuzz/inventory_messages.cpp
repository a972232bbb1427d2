// The inventory, equipment, item-use and magic map replies of major 23: the
// first input byte is the minor, the rest the body after it (a first byte 0
// takes the next as a minor of major 94, the store replies), dispatched with
// the program's own registration and wiring over a local player in the
// world, a small item table, the boxes the replies write to, and the status
// and equipment window with the inventory manager, whose grid the replies
// place items on. After the mini-game menu the last byte answers it. After
// each reply the window rebuilds its bag from the slots and walks its large
// items. Nothing may read or write outside a buffer or an item list; a slot
// out of range is logged and survived.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/follow_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/table_writers.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/inventory_messages.h"
#include "items/thing_manage.h"
#include "minigames/sport_manage.h"

namespace {

constexpr uint8_t kRows[] = {5,   6,   7,   8,   9,   10,  11,  12,  15,  16,  17,  19,  20,  21,
                             22,  23,  25,  26,  27,  28,  29,  35,  36,  41,  43,  44,  45,  47,
                             48,  49,  50,  51,  52,  59,  60,  61,  62,  68,  71,  78,  87,  88,
                             89,  100, 101, 139, 140, 141, 142, 150, 163, 165, 168, 169, 177, 179,
                             203, 204, 205, 206, 208, 209, 210, 211, 212, 213, 214, 217, 218, 219,
                             220, 221, 222, 223, 235, 242, 250, 253, 254};

struct World : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  TFq_TalkMsgFormPlus question;
  TGy_TalkMsgFormPlus_2 mid;
  TTalkMsgForm talkLog;
  TSportManage sport;
  TFItem items;
  TThingManage things;
  std::unique_ptr<TFq_EquipForm2> equip;
  std::string body;

  World() {
    TimedMsgBox = &timed;
    TimedMsgBox2 = &mid;
    MsgBox = &question;
    TalkMsgForm = &talkLog;
    SportManage = &sport;
    ctrl.InWorld = 1;
    // Stacks, a worn item with a level, a 2 x 3 item and a quiet one.
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout);
    const auto add = [&w](uint16_t id, uint8_t pos, uint8_t width,
                          uint8_t height) -> fixtures::TableRecord& {
      return w.Add()
          .Str(f::Name, f::NameCapacity, "Item")
          .U16(f::Id, id)
          .U8(f::EquipPos, pos)
          .U8(f::Width, width)
          .U8(f::Height, height);
    };
    add(1, 0, 1, 1);
    add(2, 0, 1, 1);
    add(3, 1, 1, 1);
    add(4, 2, 2, 3);
    add(5, 0, 1, 1).U16(f::UnknownLook, 1);
    // Worn, part and row items, one with uses and a time limit.
    add(6, 4, 1, 1).U16(f::UseCount, 10).U16(f::TimeLimit, 3);
    add(7, 11, 1, 1);
    add(8, 17, 1, 1);
    add(9, 6, 1, 1);
    tables::ListNoticeSink notices;
    const fixtures::Bytes bytes = w.Write();
    items.LoadFromBytes(bytes, {}, notices);
    ItemTable = &items;
    // Partners in every slot, dressed, so the partner replies reach them.
    for (uint8_t slot = 1; slot <= 10; ++slot) {
      if (!Player().Pets[slot]) continue;
      THuman& partner = *Player().Pets[slot];
      partner.Name = "Partner";
      partner.CharId = 13'000u + slot;
      partner.EquipLooks[4].ItemId = 6;
      partner.CostumeLooks[7].ItemId = 8;
      partner.CostumeLooks[7].BagNumber = slot % 7;
    }
    Player().CharId = 1;
    Player().EquipLooks[1].ItemId = 3;
    Player().EquipLooks[4].ItemId = 6;
    // The window takes the manager's grid and slot states when it is made.
    ThingManage = &things;
    equip = std::make_unique<TFq_EquipForm2>();
    EquipForm = equip.get();
    equip->Show();
  }
  ~World() {
    equip.reset();
    EquipForm = nullptr;
    ThingManage = nullptr;
    ItemTable = nullptr;
    TimedMsgBox = nullptr;
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    TalkMsgForm = nullptr;
    SportManage = nullptr;
  }
};

bool IsRow(uint8_t minor) {
  for (const uint8_t row : kRows)
    if (row == minor) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  if (data[0] == 0) {
    if (size < 2 || (data[1] != 2 && data[1] != 3)) return 0;
    world.body.assign({char(94), char(data[1])});
    world.body.append(reinterpret_cast<const char*>(data) + 2, size - 2);
  } else {
    if (!IsRow(data[0])) return 0;
    world.body.assign({char(23), char(data[0])});
    world.body.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  }
  // A mini-game number from the input, so the quiet rules run too.
  world.sport.GameType = size > 1 ? uint8_t(data[size - 1] % 40) : 0;
  world.connect.DispatchBody(world.body);
  if (data[0] == 254) ChooseMiniGame(int32_t(data[size - 1]) - 1);
  world.equip->SyncFromInventory();
  // Forwards through the large items (none left answers the slot given),
  // then the last one from the end.
  for (uint8_t slot = 0, next = 0; (next = world.equip->NextLargeItem(slot)) > slot;)
    slot = next;
  world.equip->PreviousLargeItem(0);
  world.Reset();
  return 0;
}
