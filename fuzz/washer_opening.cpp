// The washing machine opened by the server (104/4, mode 2): the input is
// split into chunks (a mode byte, a length byte, that many bytes); mode 0
// sends the bytes as 104/4 from the minor on, mode 1 fills bag slots (slot,
// item of a small table, wear) and drops them into a shown window, mode 2
// presses OK, mode 3 closes the window, mode 4 sends them as the notice
// 88/35. The program's own registration dispatches the messages. An open
// window is in one of its two modes and a closed one in none; every icon
// that holds a piece names the bag slot it came from, that slot holds the
// piece and carries the washer's mark, no slot lends two icons, and a
// closed window keeps no piece and no mark.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/washer_form.h"
#include "fixtures/table_writers.h"
#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/item_icon.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"

namespace {

constexpr std::array<uint16_t, 4> kItems{4801, 4802, 4803, 26505};

struct World : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  TFItem items;
  TThingManage things;
  std::array<TSlotState, 51> states{};
  TwasherForm window;
  std::string body;
  World() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout);
    // Armour, a gun, a ring and a piece that is never washed.
    const uint8_t kinds[] = {2, 11, 2, 2}, positions[] = {2, 1, 9, 1};
    for (size_t i = 0; i < kItems.size(); ++i)
      w.Add().U16(f::Id, kItems[i]).U8(f::Kind, kinds[i]).U8(f::EquipPos, positions[i]);
    tables::ListNoticeSink notices;
    items.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
    ItemTable = &items;
    things.IconState = [this](uint8_t s) { return s >= 1 && s <= 50 ? &states[s] : nullptr; };
    ThingManage = &things;
    TimedMsgBox = &timed;
    WasherForm = &window;
  }
  ~World() override {
    WasherForm = nullptr;
    TimedMsgBox = nullptr;
    ThingManage = nullptr;
    ItemTable = nullptr;
  }
  void Send(uint8_t major, uint8_t minor, std::string_view bytes) {
    body.assign({char(major), char(minor)});
    body.append(bytes);
    connect.DispatchBody(body);
  }
};

void Check(const World& w) {
  const TwasherForm& f = w.window;
  if (f.Visible && f.Mode != 1 && f.Mode != 2) __builtin_trap();
  if (!f.Visible && f.Mode != 0) __builtin_trap();
  std::array<bool, 51> lent{};
  for (int32_t n = 1; n <= TwasherForm::kSlots; ++n) {
    const TWk_EquipImage& icon = *f.Icons[size_t(n)];
    const uint8_t slot = f.SourceSlots[size_t(n)];
    if (icon.ItemId == 0) {
      if (slot != 0) __builtin_trap();
      continue;
    }
    if (!f.Visible || slot < 1 || slot > 50 || lent[slot]) __builtin_trap();
    lent[slot] = true;
    if (LocalPlayer->Inventory[slot].ItemId != icon.ItemId) __builtin_trap();
    if (w.states[slot].BusyKind != TwasherForm::kBusy) __builtin_trap();
  }
  for (size_t s = 1; s <= 50; ++s)
    if (!lent[s] && w.states[s].BusyKind == TwasherForm::kBusy) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  world.Reset();
  world.window.Hide();
  for (TSlotState& s : world.states)
    s = TSlotState{};
  for (TThing& t : world.Player().Inventory)
    t = TThing{};
  ForEachChunk(data, size, 5, [](uint8_t mode, std::string_view bytes) {
    switch (mode) {
      case 0:
        world.Send(104, 4, bytes);
        break;
      case 1:
        for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
          const uint8_t slot = uint8_t(1 + uint8_t(bytes[i]) % 50);
          // A slot the window holds keeps its piece: the bag does not
          // change under a lent piece.
          if (world.states[slot].BusyKind != TwasherForm::kBusy) {
            TThing& t = world.Player().Inventory[slot];
            t.ItemId = kItems[uint8_t(bytes[i + 1]) % kItems.size()];
            t.Count = 1;
            t.Wear = uint8_t(bytes[i + 2]);
          }
          // Only a shown window takes a drop: the player drags onto it.
          if (world.window.Visible) world.window.DropItem(slot, 0);
        }
        break;
      case 2:
        world.window.WashClick();
        break;
      case 3:
        world.window.Hide();
        break;
      default:
        world.Send(88, 35, bytes);
        break;
    }
    Check(world);
  });
  return 0;
}
