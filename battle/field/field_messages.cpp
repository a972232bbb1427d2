// The battle field's side of the server's battle messages: side turns,
// fighters that stop counting or shatter, the mission result and owner, the
// corner pictures, traps, moves, jumps, movement points, facings and battle
// talks.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "actors/box_speaker.h"
#include "actors/human.h"
#include "battle/field/command_phase.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/attribute_codes.h"
#include "data/form_rules.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/talk_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/story_msg_box.h"
#include "items/thing_manage.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

constexpr std::string_view kMsgShatterSound = "Sound\\SEB0039.Wav";

bool MsgIsPlayerKind(uint8_t kind) {
  return kind == 1 || kind == 2;
}

// The next cell of a body; off the grid raises RangeError.
TBattleCell MsgReadGridCell(net::Reader& r) {
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  if (!IsValidBattleCell(x, y)) throw net::RangeError("battle cell");
  return {x, y};
}

// The fighter standing on a cell with a non-zero id; nullptr for none.
TFightHum* MsgFighterOn(TFightField& field, TBattleCell c) {
  TFightHum* f = field.Fighter(field.FighterAt(c.X, c.Y));
  return f && f->CharId != 0 ? f : nullptr;
}

// "%.2d" of a voice number; empty for 0 (no voice).
std::string MsgVoiceDigits(uint32_t v) {
  if (v == 0) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%.2u", v);
  return text;
}

void MsgPlayFieldSound(std::string_view relative) {
  try {
    PlaySoundByName(ExeDir + std::string(relative));
  } catch (const std::exception&) {
    // A sound that cannot play changes nothing in the battle.
  }
}

// The corner picture of the local player, shown from now for its 3 s.
void MsgShowCornerPicture(int32_t picture) {
  if (!LocalPlayer) return;
  LocalPlayer->ResultBannerShown = 1;
  // 0 reads as "not started": the very first frame counts as 1.
  LocalPlayer->ResultBannerStart = FrameTime != 0 ? FrameTime : 1;
  LocalPlayer->ResultBannerPicture = picture;
}

int32_t MsgPictureByName(std::string_view name) {
  return PicDB ? PicDB->IndexOrLoad(name) : -1;
}

// The NPC a battle talk shows as its speaker.
THuman& MsgTalkSpeaker() {
  static THuman speaker;
  return speaker;
}

}  // namespace

// --- Battle result and organisation messages --------------------------------------

void TFightField::RevSideTurn(std::string_view payload) {
  const std::string_view rest = payload.substr(payload.empty() ? 0 : 1);
  ActingSide = rest.empty() ? 0 : uint8_t(rest[0]);
  ShowMissionPicture(ActingSide);
  links::Call(FightFieldLinks().RefreshIdleClock);
  try {
    std::vector<const TFightHum*> speakers;
    bool ownSide = false;
    for (int32_t slot = 1; slot < kSlots; ++slot) {
      // A fighter not yet reached has no HP.
      const TFightHum* f = ShownCandidate(slot);
      if (!f || f->FSide != ActingSide || f->GetAttribute(attr::kHp) <= 0) continue;
      if (!MsgIsPlayerKind(f->Kind) && GetNpcByte110(f->CharId) == 0) continue;
      speakers.push_back(f);
      if (IsLocalPlayerId(f->CharId)) ownSide = true;
    }
    if (LocalPlayerSpectates()) ownSide = false;
    const int32_t r = Random(100) + 1;
    std::string name;
    if (!speakers.empty()) {
      const TFightHum& f = *speakers[size_t(Random(int32_t(speakers.size())))];
      const std::string digits = MsgIsPlayerKind(f.Kind) ? MsgVoiceDigits(OddEvenKind(f.BodyType))
                                                         : MsgVoiceDigits(GetNpcByte110(f.CharId));
      if (!digits.empty())
        name = (MsgIsPlayerKind(f.Kind) ? "10" : "20") + digits + (r > 50 ? "_bta1" : "_bta2");
    }
    if (ownSide && !name.empty() && VoiceExists(name + ".ogg")) PlaySoundByName(name + ".ogg");
    OwnSide = 0;
  } catch (const std::exception&) {
    // A voice that cannot be chosen or played ends the turn's handling.
  }
}

void TFightField::RevExcludeFighter(std::string_view payload) {
  net::Reader r(payload);
  if (TFightHum* f = MsgFighterOn(*this, MsgReadGridCell(r))) f->FExcludedFromResult = 1;
}

void TFightField::RevShatterFighter(std::string_view payload) {
  net::Reader r(payload);
  r.u8();  // the sub-code
  TFightHum* f = MsgFighterOn(*this, MsgReadGridCell(r));
  if (!f) return;
  f->FShattered = 1;
  f->FSplinterFrame = 1;
  if (ShatterSoundPlayed) return;
  ShatterSoundPlayed = 1;
  MsgPlayFieldSound(kMsgShatterSound);
}

void TFightField::RevShatterFighters(std::string_view payload) {
  net::Reader r(payload);
  r.u8();  // the sub-code
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t x = r.u8();
    const uint8_t y = r.u8();
    // A cell off the grid skips only its own record.
    if (!IsValidBattleCell(x, y)) continue;
    if (TFightHum* f = MsgFighterOn(*this, {x, y})) {
      f->FShattered = 1;
      f->FSplinterFrame = 6;
    }
  }
}

void TFightField::RevFighterVariants(std::string_view payload) {
  net::Reader r(payload);
  const TBattleCell first = MsgReadGridCell(r);
  const TBattleCell second = MsgReadGridCell(r);
  const uint8_t value = r.u8();
  if (TFightHum* f = MsgFighterOn(*this, first)) f->FSkillVariant = value;
  if (TFightHum* f = MsgFighterOn(*this, second)) f->FEffectVariant = value;
}

void TFightField::RevMissionResult(std::string_view payload) {
  const uint8_t code = payload.size() >= 2 ? uint8_t(payload[1]) : 0;
  links::Call(FightFieldLinks().RefreshIdleClock);
  if (code == 1 && HasConditionTexts()) ResultShowing = 1;
}

void TFightField::RevMissionOwner(std::string_view payload) {
  net::Reader r(payload);
  links::Call(FightFieldLinks().SetMissionOwnerId, r.u32());
}

void TFightField::RevConditionsNone(std::string_view) {
  ConditionsNone = 1;
}

void TFightField::ShowMissionPicture(uint8_t code) {
  if (code != 2 || !ConditionsHidden || !HasConditionTexts() || !LocalPlayer) return;
  if (links::Ask(FightFieldLinks().MissionOwnerId, uint32_t(0)) != LocalPlayer->Id) return;
  MsgShowCornerPicture(MsgPictureByName("MissionFail"));
}

void TFightField::ShowBattleResultPicture() {
  if (!LocalPlayer || LocalPlayer->BattleRole == 0 || LocalPlayerSpectates()) return;
  const bool inFinal = BattleKind == 8 || BattleKind == 9;
  if (!(inFinal && BattleCode == 59003) && BattleCode != 59004) return;
  const char* picture = "BattleFailed";
  if (ResultOverride != 2) {
    // Without the player's own character on the field there is no own side
    // to count for: no picture.
    const TFightHum* own = nullptr;
    for (int32_t slot = 1; slot < kSlots && !own; ++slot) {
      const TFightHum* f = ShownCandidate(slot);
      if (f && f->Kind == 1 && IsLocalPlayerId(f->CharId)) own = f;
    }
    if (!own) return;
    const auto excluded = [this](uint32_t ownerId) {
      const TFightHum* owner = Fighter(FighterIndexById(ownerId));
      return owner && owner->FExcludedFromResult != 0;
    };
    int32_t ours = 0;
    int32_t theirs = 0;
    for (int32_t slot = 1; slot < kSlots; ++slot) {
      const TFightHum* f = ShownCandidate(slot);
      if (!f || f->FSide == 4 || f->GetAttribute(attr::kHp) <= 0 || f->Kind == 32) continue;
      bool counts;
      if (inFinal)
        counts = !f->FExcludedFromResult && (MsgIsPlayerKind(f->Kind) || !excluded(f->FOwnerId));
      else
        counts = MsgIsPlayerKind(f->Kind) ? !f->FExcludedFromResult : !excluded(f->FOwnerId);
      if (!counts) continue;
      (f->FSide == own->FSide ? ours : theirs) += 1;
    }
    picture = ours > theirs ? "BattleVictory" : ours < theirs ? "BattleFailed" : "BattleDeuce";
  }
  MsgShowCornerPicture(MsgPictureByName(picture));
}

// --- Battle field messages -----------------------------------------------------------

void TFightField::RevTrapCells(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    const TBattleCell c = MsgReadGridCell(r);
    const size_t at = size_t(BattleCellIndex(c.X, c.Y));
    PassMap[at] = 255;
    TrapMap[at] = 1;
  }
  MsgPlayFieldSound(kMsgShatterSound);
}

namespace {

// The cells of a move or jump: both on the grid, else nothing (nullopt).
struct TMsgMoveCells {
  TBattleCell From;
  TBattleCell To;
  bool Valid = false;
};

TMsgMoveCells MsgReadMoveCells(net::Reader& r) {
  TMsgMoveCells m;
  m.From = {r.u8(), r.u8()};
  m.To = {r.u8(), r.u8()};
  m.Valid = IsValidBattleCell(m.From) && IsValidBattleCell(m.To);
  return m;
}

void MsgCopyScreenPoint(TFightHum& f, const TFightCell& c) {
  f.ScreenX = f.PosX = f.DestX = c.ScreenX;
  f.ScreenY = f.PosY = f.DestY = c.ScreenY;
}

}  // namespace

namespace {

// The fighter of the move's source cell goes onto the destination's cells,
// its move range built toward it; its slot (0 none).
uint8_t MsgShiftMover(TFightField& field, const TMsgMoveCells& m) {
  const uint8_t slot = field.FighterAt(m.From.X, m.From.Y);
  TFightHum* f = field.Fighter(slot);
  if (slot == 0 || !f) return 0;
  const int32_t occupant = field.CellAt(m.From.X, m.From.Y)->OccupantId;
  f->BuildMoveRange(true, uint8_t(m.To.X), uint8_t(m.To.Y), false);
  field.ClearFighterCells(f->FReach, uint32_t(occupant), slot, m.From.X, m.From.Y);
  field.MarkFighterCells(slot, m.To.X, m.To.Y);
  return slot;
}

// The walk itself; in a side-mode battle the side walk starts it in state 3.
void MsgStartMoverWalk(TFightField& field, TFightHum& f, TBattleCell to) {
  if (field.SideMode && field.SideWalkFlag) f.SetAnimState(3);
  f.BuildPath(uint8_t(to.X), uint8_t(to.Y));
}

}  // namespace

void TFightField::RevFighterMoved(std::string_view payload) {
  net::Reader r(payload);
  const TMsgMoveCells m = MsgReadMoveCells(r);
  if (!m.Valid) return;
  const uint8_t slot = MsgShiftMover(*this, m);
  if (slot == 0) return;
  TFightHum& f = *Fighter(slot);
  f.FHasMoved = 1;
  f.FHasMoved2 = 1;
  f.FCellX = uint8_t(m.To.X);
  f.FCellY = uint8_t(m.To.Y);
  f.FAutoHold = 1;
  MsgCopyScreenPoint(f, *CellAt(m.From.X, m.From.Y));
  if (f.FSide != 2) WidenMoveRange(f);
  const uint8_t k = f.Kind;
  if (CommandedSlot <= 0 && !(MsgIsPlayerKind(k) || k == 4 || k == 24 || k == 32))
    ScrollToFighter(false, slot);
  MsgStartMoverWalk(*this, f, m.To);
  if (k == 1) OwnFighterMoved = 1;
  if (k == 4 || k == 24 || k == 32) PetMoved = 1;
}

void TFightField::RevFighterJumped(std::string_view payload) {
  net::Reader r(payload);
  const TMsgMoveCells m = MsgReadMoveCells(r);
  if (!m.Valid) return;
  // The animate byte is optional: without it the jump walks.
  const bool animate = r.atEnd() || r.u8() == 1;
  const uint8_t slot = MsgShiftMover(*this, m);
  if (slot == 0) return;
  TFightHum& f = *Fighter(slot);
  if (animate) {
    f.FCellX = uint8_t(m.To.X);
    f.FCellY = uint8_t(m.To.Y);
    MsgCopyScreenPoint(f, *CellAt(m.From.X, m.From.Y));
    MsgStartMoverWalk(*this, f, m.To);
    return;
  }
  // The fighter of the previous deferred jump now stands where it went.
  const uint8_t px = PendingSnapCell[2];
  const uint8_t py = PendingSnapCell[3];
  if (px != 0 || py != 0) {
    if (TFightHum* prev = Fighter(FighterAt(px, py)); prev && FighterAt(px, py) != 0) {
      MsgCopyScreenPoint(*prev, *CellAt(px, py));
      prev->FCellX = px;
      prev->FCellY = py;
      prev->BuildMoveRange(false, 0, 0, false);
    }
  }
  PendingSnapCell = {uint8_t(m.From.X), uint8_t(m.From.Y), uint8_t(m.To.X), uint8_t(m.To.Y)};
}

void TFightField::RevMovePoints(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t x = r.u8();
    const uint8_t y = r.u8();
    const uint8_t points = r.u8();
    // An empty or invalid cell names the spare slot 0.
    if (TFightHum* f = Fighter(IsValidBattleCell(x, y) ? FighterAt(x, y) : 0))
      f->FServerMoveBonus = points;
  }
}

void TFightField::RevFighterFacings(std::string_view payload) {
  try {
    net::Reader r(payload);
    const uint8_t count = r.u8();
    for (uint8_t i = 0; i < count; ++i) {
      const uint8_t x = r.u8();
      const uint8_t y = r.u8();
      const uint8_t dir = r.u8();
      if (!IsValidBattleCell(x, y)) continue;
      const uint8_t slot = FighterAt(x, y);
      TFightHum* f = Fighter(slot);
      if (slot == 0 || !f || !f->FShown || f->FHasMoved) continue;
      if (MsgIsPlayerKind(f->Kind) || f->Kind == 4 || f->Kind == 24) continue;
      f->FaceDirection(dir);
      f->FacingDir = DirectionToFacing(dir);
    }
  } catch (const std::exception&) {
    // A list cut short keeps the turns made before its end.
  }
}

void TFightField::RevBattleEvent(std::string_view payload) {
  try {
    net::Reader r(payload);
    r.need(12);
    TBattleEvent e;
    e.Kind = r.u8();
    e.Sub = r.u16();
    e.P1 = r.u16();
    e.P2 = r.u16();
    e.Byte = r.u8();
    e.Value = r.u32();
    if (e.Kind == 1) ShowBattleTalk(e);
  } catch (const std::exception&) {
    // A talk that cannot be shown leaves the battle as it is.
  }
}

void TFightField::ShowBattleTalk(const TBattleEvent& e) {
  uint16_t talk = 0;
  switch (e.Sub) {
    case 1:
      talk = e.P1;
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      talk = e.P2;
      break;
    default:
      break;
  }
  // The speaker on the field: the first placed fighter for the player's
  // own line, the player's own fighter with the NPC id for sub 5.
  int32_t speaker = 0;
  for (int32_t slot = 1; slot < kSlots && speaker == 0; ++slot) {
    const TFightHum* f = ShownCandidate(slot);
    if (!f || !f->FShown) continue;
    if (e.Sub == 1 || (e.Sub == 5 && f->CharId == e.P1 && IsLocalPlayerId(f->FOwnerId)))
      speaker = slot;
  }
  // A talk naming a fighter that is not there shows nothing.
  if (e.Sub == 5 && speaker == 0) return;
  if (speaker != 0) ScrollToFighter(true, speaker);
  if (!StoryMsgBox) return;
  const std::string line = TalkTable ? TalkTable->Text(TalkTable->IndexOf(talk)) : std::string();
  if (e.Sub == 1 && LocalPlayer) {
    StoryMsgBox->SetSpeaker(0, LocalPlayer->Id, 1);
    SetBoxSpeaker(*StoryMsgBox, LocalPlayer, 1, true);
  } else {
    THuman& npc = MsgTalkSpeaker();
    SetBoxSpeaker(*StoryMsgBox, nullptr, 1, true);
    npc.SetupFromNpcRecord(e.P1);
    npc.CharId = e.P1;
    StoryMsgBox->SetSpeaker(0, e.P1, 3);
    SetBoxSpeaker(*StoryMsgBox, &npc, 1, true);
  }
  StoryMsgBox->ShowMessageCallback(
      line, 0, [] { links::Call(FightFieldLinks().BattleTalkClosed); }, false, false);
  if (e.Sub == 3 && e.P2 != 0 && VoiceExists(std::to_string(e.P2) + ".ogg"))
    PlaySoundByName(std::to_string(e.P2) + ".ogg");
}

void TFightField::RevCloseBattleTalk(std::string_view) {
  try {
    if (!LocalPlayer || LocalPlayer->BattleRole == 0) return;
    if (!StoryMsgBox || !StoryMsgBox->Shown) return;
    // The server closes it: the close callback is the player's, not run.
    StoryMsgBox->Hide();
  } catch (const std::exception&) {
    // Closing a box that is already gone changes nothing.
  }
}

bool TFightField::HasUsableBattleItem(int32_t slot) {
  if (slot <= 0 || slot >= kSlots || !LocalPlayer || !ItemTable) return false;
  if (links::Ask(CommandPhaseLinks().AutoModeOfFighter, uint8_t(0), slot) != 0) return false;
  TFightHum* f = Fighter(slot);
  if (!f) return false;
  namespace itf = tables::item_field;
  const uint16_t before = f->FItemId;
  bool usable = false;
  for (int32_t i = 1; i <= 50 && !usable; ++i) {
    const uint16_t itemId = LocalPlayer->Inventory[size_t(i)].ItemId;
    if (itemId == 0) continue;
    // The bag slot's own gate: a locked or busy slot holds nothing usable.
    if (ThingManage && !ThingManage->CanUseSlot(i)) continue;
    const uint16_t index = ItemTable->IndexOf(itemId);
    if (index == 0 || index > ItemTable->RecordCount()) continue;
    const tables::RecordView item = ItemTable->Record(index);
    if ((item.U8(itf::UseFlags) & 1) != 0 || item.U8(itf::EquipPos) != 8) continue;
    f->FItemId = itemId;
    usable = IsSkillUsable(slot, f->ItemUseSkill(itemId));
  }
  f->FItemId = before;
  return usable;
}
