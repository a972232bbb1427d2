// Every reply of major 62 through the furniture manager's router against a
// furnished house: the input is the payload from the minor on. A first byte
// of F0, F1 or F2 (no minor of 62) sends the rest as a crafting reply
// (major 64), a house access reply (65/7) or a floor area (65/12); F3 and
// F4 send it as the adornment pieces' list (65/11) and changes (65/13),
// which never mark a cell outside the bitmap's pieces; F5 sends it to the
// special-floor item (81/1, 81/2, 81/4), whose copies only ever lie on a
// spot of its table; F6 sends it to the blackboard (72/x), whose rows never
// hold a name over 14 or a text over 20 bytes; F7 sends it to the maid
// (76/x) talking at the furniture number of its first byte, who dresses
// only her own piece and ends her talk on every reply; F8 sends it to the
// fish tank (23/160), whose bought kinds stay 1..7, each once, in at most
// its eight bought slots. No object
// names a furniture number outside 1..130, the number-to-slot table and the
// objects agree, the placed count never exceeds the objects in use, and the
// layout's grids hold only records 1..130 or nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/black_board_form.h"
#include "features/housing/fish_box_form.h"
#include "features/housing/fish_tank.h"
#include "features/housing/maid_manager.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/spec_floor_item.h"
#include "features/housing/utensil_manage.h"
#include "fixtures/table_writers.h"
#include "fuzz/fuzz_install.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

struct HouseWorld {
  FuzzInstall install;
  TFItem items;
  std::unique_ptr<TPlayer> player;
  TUtensilManage manage;
  std::unique_ptr<TPillarManage> pillars;
  TGdThingInSpecFloor floorItem;
  HouseWorld() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout);
    const uint16_t ids[] = {39061, 39085, 39086, 39052, 39001, 39176, 39025};
    const uint8_t flags[] = {0, 1, 2, 0, 4, 0, 0};
    for (size_t i = 0; i < std::size(ids); ++i)
      w.Add()
          .U16(f::Id, ids[i])
          .U8(f::PlaceByte1, uint8_t(1 + i % 2))
          .U8(f::PlaceByte2, uint8_t(1 + i % 3))
          .U8(f::PlaceByte3, 1)
          .U8(f::FurnitureFlags, flags[i])
          .U16(f::PlaceWord1, 7000)
          .U16(f::PlaceWord2, uint16_t(i % 2 ? 7001 : 0));
    tables::ListNoticeSink notices;
    items.LoadFromBytes(w.Write(), tables::TableKeys{}, notices);
    ItemTable = &items;
    player = std::make_unique<TPlayer>(0);
    player->Id = 77;
    player->MapNo = 63600;
    player->HomeLayout->SetItemTable(&items);
    LocalPlayer = player.get();
    UtensilManage = &manage;
    pillars = std::make_unique<TPillarManage>();
    PillarManage = pillars.get();
  }
};

void CheckHouse(const TUtensilManage& m, const TGY_FurnitureMng& home) {
  int32_t used = 0;
  for (int32_t s = 1; s <= TUtensilManage::kSlots; ++s) {
    const TGdUtensil& o = m.Objects[size_t(s)];
    if (o.ItemId == 0) continue;
    ++used;
    if (o.FurnitureNo < 1 || o.FurnitureNo > TUtensilManage::kSlots) __builtin_trap();
    if (m.UtensilOfNumber[o.FurnitureNo] != s) __builtin_trap();
  }
  if (m.PlacedCount > used) __builtin_trap();
  for (int32_t n = 1; n <= TUtensilManage::kSlots; ++n) {
    const int32_t s = m.UtensilOfNumber[size_t(n)];
    if (s != 0 && m.Objects[size_t(s)].FurnitureNo != n) __builtin_trap();
  }
  for (const uint8_t floor : {0, 1, 5, 6})
    for (int32_t x = 1; x <= TGY_FurnitureMng::kGridW; ++x)
      for (int32_t y = 1; y <= TGY_FurnitureMng::kGridH; ++y)
        for (int32_t z = 1; z <= TGY_FurnitureMng::kLevels; ++z) {
          const uint8_t v = home.GridValueAtGrid(x, y, z, floor);
          if (v > TGY_FurnitureMng::kEntries && v != TGY_FurnitureMng::kAdornment) __builtin_trap();
        }
  if (home.Count > TGY_FurnitureMng::kEntries) __builtin_trap();
  for (int32_t job = 0; job <= TUtensilManage::kCraftJobs; ++job)
    if (job == 0 && m.CraftJobs[0].ItemId != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HouseWorld world;
  if (size == 0) return 0;
  const std::string payload(reinterpret_cast<const char*>(data), size);
  try {
    const std::string_view rest = std::string_view(payload).substr(1);
    switch (uint8_t(payload[0])) {
      case 0xF0:
        world.manage.RecvMake(rest);
        break;
      case 0xF1:
        world.manage.RecvHouseAccess(rest);
        break;
      case 0xF2:
        world.manage.RecvFloorRect(rest);
        break;
      case 0xF3:
        world.pillars->RecvPieces(rest);
        break;
      case 0xF4:
        world.pillars->RecvPieceChanges(rest);
        break;
      case 0xF5:
        if (rest.empty()) break;
        if (rest[0] == 1) world.floorItem.Recv(rest);
        if (rest[0] == 2) world.floorItem.RecvRemoved(rest);
        if (rest[0] == 4) world.floorItem.RecvOwnerRemoved();
        for (const auto* copy : {&world.floorItem.OwnerItem, &world.floorItem.VisitorItem})
          if (copy->Shown && copy->X != 622 && copy->X != 702 && copy->X != 542 && copy->X != 422 &&
              copy->X != 502 && copy->X != 372)
            __builtin_trap();
        break;
      case 0xF6: {
        static Zi_BlackBoardForm board;
        board.RevBlackBoard(rest);
        for (const auto& e : board.Entries)
          if (e.Author.size() > Zi_BlackBoardForm::kNameBytes ||
              e.Text.size() > Zi_BlackBoardForm::kTextBytes)
            __builtin_trap();
        break;
      }
      case 0xF7: {
        static TKz_MaidManager maid;
        if (rest.size() < 2) break;
        maid.MaidNo = uint8_t(rest[0]) % (TUtensilManage::kSlots + 1);
        maid.Talking = 1;
        const int32_t number = maid.MaidNo;
        const uint8_t minor = uint8_t(rest[1]);
        try {
          maid.RevMaid(rest.substr(1));
        } catch (const std::out_of_range&) {
          if (maid.Busy()) __builtin_trap();
          throw;
        }
        if (number != 0 && minor != 1 && minor != 2 && maid.Busy()) __builtin_trap();
        break;
      }
      case 0xF8: {
        static TFishBoxForm tank;
        try {
          tank.RevFishTank(rest);
        } catch (const std::out_of_range&) {
          // A cut body changes nothing more; the checks below still hold.
        }
        const std::vector<uint8_t>& kinds = FishManage->OwnedKinds;
        if (kinds.size() > 8) __builtin_trap();
        for (size_t i = 0; i < kinds.size(); ++i) {
          if (kinds[i] < 1 || kinds[i] > TFishManage::kKinds) __builtin_trap();
          for (size_t j = i + 1; j < kinds.size(); ++j)
            if (kinds[i] == kinds[j]) __builtin_trap();
        }
        if (FishManage->Fish[0].Active || FishManage->Fish[11].Active) __builtin_trap();
        break;
      }
      default:
        world.manage.RecvHome(payload);
        break;
    }
  } catch (const std::out_of_range&) {
    // A body cut short ends its handler with what it stored.
  }
  CheckHouse(world.manage, *world.player->HomeLayout);
  return 0;
}
