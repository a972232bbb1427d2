// The fort editor's state, entry, mouse and edit requests.
#include "features/guild/fort_editor.h"

#include <algorithm>

#include "data/fight_scene_tables.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "features/guild/castle_manage.h"
#include "features/guild/fort_windows.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/social/guild_battle_page.h"
#include "features/social/social_form.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"
#include "world/map.h"
#include "world/scene_element.h"
#include "world/scene_element_placed.h"

TCastleEdit* CastleEdit = nullptr;

namespace {

// Castle numbers start at 1 and rows at 0, so CastleInfo(3) returns row 2. Code that takes a
// castle number should go through CastleInfo, which answers null outside 1..3.
constexpr TFortCastleInfo kFortCastles[TCastleEdit::kCastles] = {
    {99997, 7, 37, 13, 4},
    {99996, 13, 64, 26, 4},
    {99995, 11, 37, 13, 5},
};

constexpr uint8_t kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2;

void FortSystemLine(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
}

bool FortCellInGrid(TBattleCell c) {
  return IsValidBattleCell(c.X, c.Y);
}

}  // namespace

bool InFortEditorScene() {
  return LocalPlayer && FindCastleScene(LocalPlayer->SceneNumber);
}

// Creates DragElement up front, because LoadDragElement dereferences it without a null test.
TCastleEdit::TCastleEdit() : DragElement(std::make_unique<TSetSceElement>()) {}

TCastleEdit::~TCastleEdit() = default;

const TFortCastleInfo* TCastleEdit::CastleInfo(int32_t Castle) {
  if (Castle < 1 || Castle > kCastles) return nullptr;
  return &kFortCastles[Castle - 1];
}

// --- Entry ---------------------------------------------------------------------------

void TCastleEdit::RequestBuildFort(uint8_t AMode, bool Confirm) {
  // Stored before the check, since CanEnterEditor takes the wanted mode from this field and not
  // from a parameter.
  RequestedMode = AMode;
  if (!CanEnterEditor()) return;
  if (!Confirm) return SendEntry();
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Construct Fort?", true,
        [] {
          // Goes through the global instead of capturing this, so an answer given after CastleEdit
          // was cleared does nothing.
          if (CastleEdit) CastleEdit->SendEntry();
        },
        [] {}, false);
}

void TCastleEdit::SendEntry() {
  if (FConnect) FConnect->Send(70, 8, 0);
}

// Asks whether RequestedMode may be entered now. Several refusals show a message and others are
// silent, so calling it can put text on the screen. The general conditions come first; the last
// part differs between a player already in a castle scene and one who must still travel there.
bool TCastleEdit::CanEnterEditor() {
  if (!LocalPlayer || LocalPlayer->GuildId == 0) return false;
  if (!IsOwnGuildListed()) return false;
  const uint8_t phase = CastleManage ? CastleManage->WarPhase : 0;
  if (phase >= 2 && phase <= 4) {
    ShowTimedMessage("Can't build during Guild War", 1500);
    return false;
  }
  if (RequestedMode == 2) {
    // The build right of the social window's guild page: right 6.
    const uint8_t own = OrganManage ? OrganManage->OwnMemberIndex(LocalPlayer->CharId) : 0;
    // Index 0 counts as having no entry, also when OrganManage is missing, and is refused before
    // the member table is read.
    if (own == 0 || GuildMembers[own].Rights[6] == 0) return false;
  }
  if (LocalPlayer->TeamRole != 0) {
    ShowTimedMessage("Can't build in team", 2000);
    return false;
  }
  if (IsCityMap(LocalPlayer->SceneNumber)) {
    ShowTimedMessage("Can't teleport", 1500);
    return false;
  }
  if (RequestedMode != 1 && RequestedMode != 2) return false;
  if (FindCastleScene(LocalPlayer->SceneNumber)) {
    // Inside the scene only a step up is allowed: from mode 1 to 2 passes, while 2 to 2, 1 to 1
    // and 2 to 1 are refused. No teleport is needed here, so the scene and teleport tests below
    // are skipped.
    if (RequestedMode == Mode || (RequestedMode == 1 && Mode == 2)) {
      ShowTimedMessage(Mode == 1 ? "Watching already" : "Building already", 1500);
      return false;
    }
    return true;
  }
  if (!HumManage || HumManage->SceneReady == 0) return false;
  return !TeleportRefused();
}

// DeleteHintShown is not touched, so the hint appears once for the life of the editor and not once
// per visit.
void TCastleEdit::Reset() {
  RequestedMode = 0;
  Mode = 0;
  Castle = 0;
  Drag = {};
  HoldStart = 0;
  MouseX = MouseY = 0;
  TargetCell = PressedCell = MoveSource = {};
  ElementIndex = 0;
  MovingFort = false;
  Payload.clear();
}

// --- Grid and slots ------------------------------------------------------------------

void TCastleEdit::LoadCastleGrid(int32_t C) {
  // Emptied before the lookups: if a table or record is missing, no cell is marked as a slot and
  // IsInFortArea refuses the whole grid.
  MaxHeight = 0;
  for (auto& column : Grid)
    column.fill({});
  const TFortCastleInfo* info = CastleInfo(C);
  if (!info || !FightEnterTable || !FightSceneTable) return;
  const uint16_t enter = FightEnterTable->IndexOf(info->EnterId);
  if (enter == 0) return;
  const uint16_t scene = FightSceneTable->IndexOf(FightEnterTable->Record(enter).SceneNumber);
  if (scene == 0) return;
  const TChipRecord& chip = FightSceneTable->Record(scene);
  // Cells are counted from 1, hence the size less one as the upper bound; a CellCount larger than
  // the array is cut to it.
  const size_t count = std::min<size_t>(chip.CellCount, chip.Cells.size() - 1);
  for (size_t k = 1; k <= count; ++k) {
    const TChipCell& cell = chip.Cells[k];
    if (!IsValidBattleCell(cell.X, cell.Y)) continue;
    TGridCell& g = Grid[cell.X][cell.Y];
    g.Ground = 1;
    g.Height = int8_t(cell.Height);
    MaxHeight = std::max(MaxHeight, g.Height);
    // The kinds listed keep Ground at 1. Another kind loses it but keeps its height, so
    // AdjustCellForHeight will not pick that cell.
    switch (cell.Kind) {
      case 1:
      case 2:
      case 3:
      case 5:
      case 6:
      case 8:
        break;
      default:
        g.Ground = 0;
    }
  }
  for (int32_t i = 1; i <= info->Columns; ++i)
    for (int32_t j = 1; j <= info->Rows; ++j) {
      // Slots are marked after the terrain and regardless of it: a slot cell may have Ground 0.
      const TBattleCell s = SlotCell(C, i, j);
      if (FortCellInGrid(s)) Grid[size_t(s.X)][size_t(s.Y)].SlotArea = 1;
    }
}

TBattleCell TCastleEdit::SlotCell(int32_t C, int32_t I, int32_t J) {
  const TFortCastleInfo* info = CastleInfo(C);
  if (!info || I < 1 || I > info->Columns || J < 1 || J > info->Rows) return {256, 0};
  TBattleCell c{info->OriginX, info->OriginY};
  for (int32_t k = 1; k < J; ++k)
    c = BattleOneStep(c.X, c.Y, GridRB);
  for (int32_t k = 1; k < I; ++k)
    c = BattleOneStep(c.X, c.Y, GridRT);
  if (!FortCellInGrid(c)) return {256, 0};
  return c;
}

// The inverse of SlotCell, found by trying each slot of the castle. A cell that is no slot yields
// the default TFortSlot, which SlotKindAt recognises by I == 256.
TFortSlot TCastleEdit::SlotOfCell(int32_t C, TBattleCell Cell) {
  const TFortCastleInfo* info = CastleInfo(C);
  if (!info || !FortCellInGrid(Cell)) return {};
  for (int32_t i = 1; i <= info->Columns; ++i)
    for (int32_t j = 1; j <= info->Rows; ++j)
      if (SlotCell(C, i, j) == Cell) return {i, j};
  return {};
}

// 255 means the cell is no slot, 0 an empty slot, and another value the kind built there. Callers
// must test 255 apart from 0, because building is possible only on 0.
uint8_t TCastleEdit::SlotKindAt(TBattleCell Cell) const {
  if (!CastleInfo(Castle) || !IsInFortArea(Cell)) return 255;
  const TFortSlot s = SlotOfCell(Castle, Cell);
  if (s.I == 256) return 255;
  return Slots[Castle][size_t(s.I)][size_t(s.J)];
}

bool TCastleEdit::IsInFortArea(TBattleCell Cell) const {
  return FortCellInGrid(Cell) && Grid[size_t(Cell.X)][size_t(Cell.Y)].SlotArea != 0;
}

TBattleCell TCastleEdit::AdjustCellForHeight(TBattleCell Naive) const {
  if (!FortCellInGrid(Naive)) return Naive;
  // Raised ground is drawn higher up, so the cell really under the mouse lies further down the
  // grid, two rows per level. From row 10, level 1 tests row 12 for height 1 and level 2 tests row
  // 14 for height 2. The lowest matching level wins, and with no match the flat cell stands.
  for (int32_t level = 1; level <= MaxHeight; ++level) {
    const TBattleCell c{Naive.X, Naive.Y + 2 * level};
    if (c.Y >= kGridH) return Naive;
    const TGridCell& g = Grid[size_t(c.X)][size_t(c.Y)];
    if (g.Ground == 1 && g.Height == level) return c;
  }
  return Naive;
}

TBattleCell TCastleEdit::CellAtScreen(int32_t X, int32_t Y) const {
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0;
  const int32_t vy = SceneMap ? SceneMap->ViewY : 0;
  return AdjustCellForHeight(ScreenToBattleCell(X + vx, Y + vy));
}

void TCastleEdit::CellScreenPos(int32_t X, int32_t Y, int32_t& SX, int32_t& SY) const {
  SX = SY = 0;
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0;
  const int32_t vy = SceneMap ? SceneMap->ViewY : 0;
  const TFieldPixel p = BattleCellToScreen(X, Y);
  // Cells more than 100 pixels left of the view or 50 above it report (0, 0). Cells beyond the
  // right or lower edge are still calculated.
  if (p.X < vx - 100 || p.Y < vy - 50) return;
  const int32_t h = IsValidBattleCell(X, Y) ? Grid[size_t(X)][size_t(Y)].Height : 0;
  SX = p.X - vx;
  // Each height level lifts the point by 50 pixels, so height 2 moves it up by 100.
  SY = p.Y - vy - 50 * h;
}

void TCastleEdit::LoadDragElement(uint8_t Kind) {
  ElementIndex = BarricadeElement(Kind);
  // For element 0 or without SwmData the old template stays in DragElement.
  if (ElementIndex != 0 && SwmData) DragElement->Assign(SwmData->Template(ElementIndex));
}

// With true it picks up the fort at PressedCell, so that cell must be set beforehand. With false
// it drops the selection but leaves PressedCell, which DeleteFort still needs.
void TCastleEdit::SelectSlot(bool Flag) {
  MoveSource = {};
  SelectedKind = 0;
  MovingFort = Flag;
  if (!Flag) return;
  MoveSource = PressedCell;
  SelectedKind = SlotKindAt(PressedCell);
  LoadDragElement(SelectedKind);
}

// --- Mouse ---------------------------------------------------------------------------

void TCastleEdit::MouseDown(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Mode == 0 || Button == kMouseRight) return;
  // Zero means that no button is held; the first press starts the time that MouseMove compares
  // with kHoldMs.
  if (HoldStart == 0) HoldStart = GetTickCount();
  TargetCell = CellAtScreen(X, Y);
  if (MovingFort)
    MoveFort();
  else
    PlaceFort();
}

void TCastleEdit::MouseUp(uint8_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Mode == 0) return;
  if (Button == kMouseRight) {
    TargetCell = {};
    if (CastleEditForm) CastleEditForm->ClearKindSelection(true);
    if (Mode != 2) return;
    const TBattleCell cell = CellAtScreen(X, Y);
    const uint8_t kind = SlotKindAt(cell);
    if (kind == 255) return;
    // A right click on an empty slot cancels a move in progress.
    if (kind == 0) {
      if (MovingFort) SelectSlot(false);
      return;
    }
    PressedCell = cell;
    const bool sourceSet = !(MoveSource == TBattleCell{});
    // The first right click on a fort picks it up, and one on a different fort switches to that.
    // Only a second click on the same fort goes on to the delete question.
    if (!MovingFort || (sourceSet && !(MoveSource == cell))) {
      SelectSlot(true);
      if (!DeleteHintShown) {
        DeleteHintShown = true;
        FortSystemLine("Right-click to delete build");
        ShowTimedMessage("Right-click to delete build", 1200);
      }
      return;
    }
    // The move ends before the question opens, so a left click can no longer move the fort about
    // to be deleted.
    SelectSlot(false);
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Sure to delete?" + BarricadeName(kind) + "?", true,
          [] {
            if (CastleEdit) CastleEdit->DeleteFort();
          },
          [] {}, false);
    return;
  }
  if (Button == kMouseLeft || Button == kMouseMiddle) {
    Drag = {};
    if (MouseInfo) MouseInfo->SetCursorKind(0);
    HoldStart = 0;
  }
}

void TCastleEdit::MouseMove(uint8_t, int32_t X, int32_t Y) {
  if (Mode == 0) return;
  MouseX = X;
  MouseY = Y;
  if (Drag.Active) {
    SelectSlot(false);
    if (CastleEditForm) CastleEditForm->ClearKindSelection(false);
    // The map's pan takes the point it already followed as the previous one
    // and then catches up, so a still mouse does not keep the view moving.
    Drag.CurX = X;
    Drag.CurY = Y;
    return;
  }
  // The hold time is checked only when the mouse moves, so a long press without movement does not
  // start the drag. Previous and current point begin equal, which keeps the view from jumping.
  if (HoldStart != 0 && GetTickCount() - HoldStart >= kHoldMs) {
    Drag.Active = true;
    if (MouseInfo) MouseInfo->SetCursorKind(18);
    Drag.PrevX = Drag.CurX = X;
    Drag.PrevY = Drag.CurY = Y;
  }
}

// --- Edit requests -------------------------------------------------------------------

void TCastleEdit::SendPayload() {
  if (FConnect) FConnect->Send(70, 11, 0);
  Payload.clear();
}

void TCastleEdit::PlaceFort() {
  if (Mode != 2 || !CastleInfo(Castle) || SelectedKind != kBarricade) return;
  if (!IsInFortArea(TargetCell)) {
    ShowTimedMessage("Put base in blue square", 1200);
    return;
  }
  // An occupied slot is refused without a message.
  if (SlotKindAt(TargetCell) != 0) return;
  Payload = {char(1), char(Castle), char(TargetCell.X), char(TargetCell.Y), char(SelectedKind)};
  SendPayload();
  if (CastleEditForm) CastleEditForm->ClearKindSelection(false);
}

void TCastleEdit::MoveFort() {
  if (Mode != 2 || !CastleInfo(Castle) || SelectedKind != kBarricade) return;
  if (!IsInFortArea(TargetCell)) {
    ShowTimedMessage("Put base in blue square", 1200);
    return;
  }
  // Putting the fort back on its own slot makes no request and just ends the move. This test must
  // come first, because that slot counts as occupied. On another occupied slot the method returns
  // with the fort still selected, so a new target can be chosen.
  if (!(TargetCell == MoveSource)) {
    if (SlotKindAt(TargetCell) != 0) return;
    Payload = {
        char(3),           char(Castle), char(TargetCell.X), char(TargetCell.Y), char(MoveSource.X),
        char(MoveSource.Y)};
    SendPayload();
  }
  SelectSlot(false);
}

void TCastleEdit::DeleteFort() {
  // Asked again because this runs from the confirmation box, and the slot may have changed while
  // the question was open.
  const uint8_t kind = SlotKindAt(PressedCell);
  if (kind == 0 || kind == 255) return;
  Payload = {char(2), char(Castle), char(PressedCell.X), char(PressedCell.Y)};
  SendPayload();
}
