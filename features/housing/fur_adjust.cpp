// The house layout tool. Turning and gathering only ask the server; the
// piece moves or goes when its reply arrives.
#include "features/housing/fur_adjust.h"

#include <cstdint>
#include <string>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/pillar_manage.h"
#include "features/housing/utensil_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/all_form_manager.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/layouts.h"
#include "player/player.h"
#include "world/house_pass.h"

// The constructor leaves this pointer null. While it is null FurAdjust() hands out its own spare,
// and the destructor nulls it only when it points at the object being destroyed.
TGY_FurAdjust* FurAdjustForm = nullptr;

namespace {
namespace fur_adjust {

// Gathering this item also needs room for whatever lies in its stack slots, not just for the item
// itself.
constexpr uint16_t kBaseWithStack = 38049;

// Null without a local player or without a layout, so callers test the result before using it.
TGY_FurnitureMng* Home() {
  return LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
}

// False while the manager or the player is missing. Gather relies on that when it reads
// LocalPlayer after this test.
bool OwnHouse() {
  return UtensilManage && LocalPlayer && UtensilManage->OwnerId == LocalPlayer->Id;
}

// The furniture number of the selected piece; 0 when it holds no item.
uint16_t SelectedNumber() {
  if (!UtensilManage) return 0;
  const TGdUtensil* o = UtensilManage->At(UtensilManage->CurrentObject);
  return o && o->ItemId != 0 ? uint16_t(o->FurnitureNo) : uint16_t(0);
}

// No body is passed here: the builder for the major and minor number supplies it from shared
// state. The pending fields must therefore be filled before this call.
void Send(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

// Returns null when no button could be made, so a caller that keeps the result must test it.
TFq_FixedButton* ModuleButton(TGY_FurAdjust* form, int32_t left, int32_t top, const char* caption,
                              TFq_GrBasic::Hook action) {
  TFq_FixedButton* b = NewActionButton(form, "btn_Module_1", left, top, 56, 20, std::move(action));
  if (b) {
    b->Caption = caption;
    b->Color = 0;
  }
  return b;
}

}  // namespace fur_adjust
}  // namespace

TGY_FurAdjust::TGY_FurAdjust() {
  namespace f = fur_adjust;
  ClassTag = "TGY_FurAdjust";
  // A screen size not yet known counts as 800 by 600, which puts the window at x 800 - 185 = 615
  // and y 600 - 260 = 340.
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  constexpr int32_t kWidth = 185, kHeight = 200;
  SetPicture("form_module_1", screenW - kWidth, screenH - 260, kWidth, kHeight, true, 0, 0, 223,
             223);
  SetBorders(75, 90, 80, 53);
  NewActionButton(this, "Btn_Close_s_1", kWidth - 52, 26, 18, 18, [this] { Close(); });
  RotateButton = NewActionButton(this, "btn_Rotate_1", 20, 30, 56, 20, [this] { Rotate(); });
  GatherButton = NewActionButton(this, "btn_Gather_1", 20, 50, 56, 20, [this] { Gather(); });
  if (TFq_FixedButton* grid = f::ModuleButton(this, 20, 70, "Grid", {})) grid->Visible = false;
  f::ModuleButton(this, 20, 90, "mode ", [this] { ToggleDecor(); });
  // Kept in a field because CycleModeNumber rewrites its caption with the current number.
  ModeButton = f::ModuleButton(this, 20, 110, "1", [this] { CycleModeNumber(); });
  f::ModuleButton(this, 20, 130, "SendData", [this] { ClearPiecesLocally(); });
  f::ModuleButton(this, 20, 150, "1", [this] { ApplyEmptyChanges(); });
  f::ModuleButton(this, 20, 170, "", [this] { SendFloorRequest(); });
  f::ModuleButton(this, 76, 110, "None", [this] { DecorNone(); });
  f::ModuleButton(this, 76, 130, "Add", [this] { DecorAdd(); });
  f::ModuleButton(this, 76, 150, "Del", [this] { DecorDel(); });
  f::ModuleButton(this, 76, 170, "Move", [this] { DecorMove(); });
  Visible = false;
}

TGY_FurAdjust::~TGY_FurAdjust() {
  if (FurAdjustForm == this) FurAdjustForm = nullptr;
}

TGY_FurAdjust& FurAdjust() {
  if (FurAdjustForm) return *FurAdjustForm;
  // Built once, on the first call that finds no window, and kept. It is not stored in
  // FurAdjustForm, so a window made later takes over from the next call on.
  static TGY_FurAdjust* spare = new TGY_FurAdjust();
  return *spare;
}

void TGY_FurAdjust::Rotate() {
  namespace f = fur_adjust;
  TGY_FurnitureMng* home = f::Home();
  if (!OnFurnitureFloor() || !UtensilManage || !home) return;
  if (!f::OwnHouse()) return ShowTimedMessage("Can use only in own mobile house", 2000);
  const uint16_t n = f::SelectedNumber();
  const TFurnitureRec* rec = n ? home->RecordAt(n) : nullptr;
  if (!rec) return;
  if (home->HasItemsOnTop(n)) return ShowTimedMessage("Remove stacked items ", 2000);
  // The turn is tried on a copy, so the record in the layout stays as it was if the check refuses
  // it.
  TFurnitureRec copy = *rec;
  // There are two rotations: 0 becomes 1 and any other value becomes 0.
  copy.Rotation = copy.Rotation == 0 ? 1 : 0;
  // Any result but 0 refuses the turn: nothing is sent and the window stays open.
  if (home->ValidateMove(n, copy) != 0) return;
  // Clearing comes before the new values are written, so nothing from an earlier placement mixes
  // with this turn.
  UtensilManage->ClearPendingRecord();
  UtensilManage->PendingNumber = n;
  UtensilManage->PlaceRecord.X = copy.X;
  UtensilManage->PlaceRecord.Y = copy.Y;
  UtensilManage->PlaceRecord.Z = copy.Z;
  UtensilManage->PlaceRecord.Rotation = copy.Rotation;
  f::Send(62, 3);
  Hide();
}

void TGY_FurAdjust::Gather() {
  namespace f = fur_adjust;
  TGY_FurnitureMng* home = f::Home();
  if (!OnFurnitureFloor() || !UtensilManage || !home) return;
  if (!f::OwnHouse()) return ShowTimedMessage("Can use only in own mobile house", 2000);
  if (LocalPlayer->CraftJob != 0) return ShowTimedMessage("Crafting, can't withdraw", 1500);
  // Unlike SelectedNumber this takes the number even from an object without an item; the record's
  // own ItemId decides below.
  const uint16_t n = UtensilManage->At(UtensilManage->CurrentObject)
                         ? uint16_t(UtensilManage->At(UtensilManage->CurrentObject)->FurnitureNo)
                         : uint16_t(0);
  const TFurnitureRec* rec = home->RecordAt(n);
  if (rec && rec->ItemId != 0 && ItemTable) {
    // Only items of this set can block a passage; all others go straight to the stacking test.
    if (ItemTable->IsItemSet39218(rec->ItemId) && PillarManage) {
      const uint8_t k = FloorKindAt(rec->X, rec->Y, rec->Floor);
      // The player's pixel position is turned into a cell so that his area can be compared with
      // the piece's. For example, with one opening left in row 27 and no gap, a player standing on
      // another floor kind is refused, while a second opening lets the piece go.
      const THouseCell at = home->ScreenToCell(LocalPlayer->PosX, LocalPlayer->PosY);
      // The last opening of an unbroken wall row leaves only from the
      // area it opens onto.
      if (PillarManage->CountWallOpenings(k) < 2 && (rec->Y == 27 || rec->Y == 39) &&
          !PillarManage->HasWallGap(k) && FloorKindAt(at.X, at.Y, LocalPlayer->FloorKind) != k)
        return ShowTimedMessage("Keep passage clear", 1000);
    }
    if (home->HasItemsOnTop(n)) return ShowTimedMessage("Remove stacked items ", 2000);
    // Index 0 means the table doesn't know the item, so the window closes and nothing is sent.
    if (ItemTable->IndexOf(rec->ItemId) == 0) return Hide();
    // Room is tested on a scratch copy of the bag. The trial items stay in it, so base and stacked
    // items must fit together, and the real bag is not touched.
    TGY_ItemGrid scratch(ItemTable, uint8_t(50), uint8_t(50));
    if (EquipForm && EquipForm->Grid) EquipForm->Grid->CopyCellsTo(&scratch);
    const auto fits = [&](uint16_t item) {
      uint8_t cell = 0;
      return scratch.AddItem(item, 1, cell) == 1;
    };
    bool room = fits(rec->ItemId);
    // The base is already in the scratch grid here. With two items stacked on it, three additions
    // must succeed, and the loop ends at the first that fails.
    if (room && rec->ItemId == f::kBaseWithStack)
      for (int32_t s = 1; s <= TFurnitureRec::kStackSlots && room; ++s) {
        const TFurnitureRec* on = home->RecordAt(rec->Stacked[size_t(s)]);
        if (on && on->ItemId != 0) room = fits(on->ItemId);
      }
    if (!room) {
      ShowTimedMessage("Not enough space", 1000);
    } else {
      if (AllFormManager) AllFormManager->CloseHouseWindows();
      UtensilManage->ClearPendingRecord();
      // The 62/2 body is this number alone, so it has to be set before the send.
      UtensilManage->PendingNumber = n;
      f::Send(62, 2);
      home->PendingSlot = 0;
    }
  }
  // Reached after a request, for an empty record and when the bag is full; the refusals above that
  // return early leave the window open.
  Hide();
}

void TGY_FurAdjust::ToggleDecor() {
  if (!UtensilManage) return;
  uint8_t& t = UtensilManage->EditorDecorToggle;
  // Flips between 0 and 1. Switching on also selects the move mode, while switching off leaves the
  // decor mode as it is.
  t = t + 1 > 1 ? 0 : uint8_t(t + 1);
  if (t == 0) return ShowTimedMessage("Main item", 1500);
  DecorMove();
  ShowTimedMessage("Decor mode", 1500);
}

void TGY_FurAdjust::CycleModeNumber() {
  if (!UtensilManage) return;
  TUtensilManage& m = *UtensilManage;
  m.EditorModeSet = 1;
  // Runs 1, 2, 3, 4 and back to 1, since 4 + 1 exceeds 4; a starting 0 also gives 1.
  m.EditorModeNumber = m.EditorModeNumber + 1 > 4 ? 1 : uint8_t(m.EditorModeNumber + 1);
  if (ModeButton) ModeButton->Caption = std::to_string(m.EditorModeNumber);
}

void TGY_FurAdjust::ClearPiecesLocally() {
  // Goes through the same routine as received data: a leading 1 followed by 48 zero bytes.
  if (PillarManage) PillarManage->RecvPieces(std::string(1, char(1)) + std::string(48, '\0'));
}

void TGY_FurAdjust::ApplyEmptyChanges() {
  // Only the leading 2, with no entries behind it.
  if (PillarManage) PillarManage->RecvPieces(std::string(1, char(2)));
}

void TGY_FurAdjust::SendFloorRequest() {
  fur_adjust::Send(65, 5);
}

// The four decor buttons differ only in the mode number: 0 none, 1 add, 2 delete, 3 move.
void TGY_FurAdjust::DecorNone() {
  if (PillarManage) PillarManage->SetDecorMode(0);
}
void TGY_FurAdjust::DecorAdd() {
  if (PillarManage) PillarManage->SetDecorMode(1);
}
void TGY_FurAdjust::DecorDel() {
  if (PillarManage) PillarManage->SetDecorMode(2);
}
void TGY_FurAdjust::DecorMove() {
  if (PillarManage) PillarManage->SetDecorMode(3);
}

void TGY_FurAdjust::SetupFloor5() {
  if (!LocalPlayer) return;
  LocalPlayer->FloorKind = 5;
  // Without a home layout only the rectangle is skipped; the floor kind is set and the ground
  // chosen all the same.
  if (TGY_FurnitureMng* home = fur_adjust::Home()) home->SetFloorRect(5, FloorAreaRect(4));
  // Without the large picture the ground stays as it was.
  ChooseHouseGround("10191");
}

void RegisterFurnitureLayoutRequests(net::Composer& Builders) {
  constexpr const char* kOwner = "house layout tool";
  Builders.on(
      62, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without the manager no body is added to the list.
        if (UtensilManage) out.add(net::Body(62, 2).u16(UtensilManage->PendingNumber).take());
      },
      kOwner);
  Builders.on(
      65, 5,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The floor is read when the body is built, not when the button is made.
        out.add(net::Body(65, 5).u8(PlayerHouseFloor()).take());
      },
      kOwner);
}
