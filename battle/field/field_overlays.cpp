// The small pictures the field draws over its fighters every frame (the
// command and target marks, the think, wait and acted icons, the time
// warning, retreat icons, HP bars), the splash of a running skill, the
// broken floor of the two cracking battles, the gates that close again and
// the name line under the windows.
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/human_draw.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_target_rules.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/fight_marks.h"
#include "data/attribute_codes.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "gui/boxes/story_msg_box.h"
#include "hud/chat_input_bar.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"
#include "world/actor_set.h"
#include "world/world_players.h"

namespace {

constexpr uint8_t kOverlayEntryAction = 38;
constexpr int32_t kOverlayHeadLift = 55;
constexpr uint8_t kMaxSplinterStage = 6;
constexpr int32_t kSplashTop = 45;
constexpr uint32_t kNameLineColour = 0xFFFFFF;
constexpr int32_t kNameLineY = 525;
constexpr size_t kNameLineBytes = 10;

uint8_t OverlayRole() {
  return LocalPlayer ? LocalPlayer->BattleRole : 0;
}

uint32_t OverlayLocalId() {
  return LocalPlayer ? LocalPlayer->Id : 0;
}

bool IsOverlayPlayerKind(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 4 || kind == 24;
}

// Frame `frame` of a strip whose frames are rows of frameHeight; positions
// that leave 32 bits draw nothing.
void DrawOverlayFrame(int32_t picture, int64_t x, int64_t y, int32_t width, int32_t frameHeight,
                      int32_t frame) {
  if (picture < 0 || !PicDB || frameHeight <= 0 || !FrameBuffer) return;
  const int64_t top = int64_t(frame) * frameHeight;
  // The row is worked out in 64 bits, so the product cannot overflow before this test. Frame 3 of
  // a strip with 40-pixel frames copies rows 120 to 160.
  if (top + frameHeight > INT32_MAX || x < INT32_MIN || x > INT32_MAX || y < INT32_MIN ||
      y > INT32_MAX)
    return;
  PicDB->DrawRectToBuffer(picture, int32_t(x), int32_t(y),
                          Rect(0, int32_t(top), width, int32_t(top) + frameHeight), FrameBuffer);
}

void DrawOverlayPicture(int32_t picture, int64_t x, int64_t y) {
  if (picture < 0 || !PicDB || !FrameBuffer) return;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
  PicDB->DrawToBuffer(picture, int32_t(x), int32_t(y), FrameBuffer);
}

// The fighter's slot plays its entrance.
bool IsEnteringOnOverlay(const TFightField& field, int32_t slot) {
  // The slot indexes the array unchecked, so callers pass one from their own slot loop. A slot
  // without an action object counts as not entering.
  const TAttack* a = field.Attacks[size_t(slot)].get();
  return a && a->ActionKind == kOverlayEntryAction;
}

// Where the icons over a fighter's head start: its view point, half the
// icon to the left, above the figure.
int64_t OverlayHeadAnchorX(const TFightHum& f, int32_t width) {
  return int64_t(f.StepOffsetX()) + f.ScreenX - width / 2;
}
// With no step offset, a ScreenY of 300 and a head offset of 80, the icon starts at 300 - 80 - 55
// = 165.
int64_t OverlayHeadAnchorY(const TFightHum& f) {
  return int64_t(f.StepOffsetY()) + f.ScreenY - f.BattleHeadOffset - kOverlayHeadLift;
}

// The screen offsets of the head without the view's height term: the
// fighter's own offset less the camera.
int64_t OverlayHeadOffsetX(const TFightField& field, const TFightHum& f) {
  return int64_t(f.FStepOffsetX) - field.CameraX;
}
int64_t OverlayHeadOffsetY(const TFightField& field, const TFightHum& f) {
  return int64_t(f.FStepOffsetY) - field.CameraY;
}

bool IsRetreatingUnit(const TFightField& field, int32_t slot) {
  // The flag is asked for by slot - 1, so slot 1 asks for entry 0. The slot < 1 test keeps that
  // index from going negative.
  if (slot < 1 || !field.IsSoldier(slot)) return false;
  return links::Ask(FightFieldLinks().SoldierRetreatFlag, uint8_t(0), slot - 1) == 1;
}

// The walk of one band of the cracking floor: rows of 13 cells going down
// (a step left after each even row of the grid); the row start moves down
// (band 1) or up (band 2), and sideways after every other row.
template <typename Visit>
void WalkSplinterBand(TBattleCell start, bool upward, Visit&& visit) {
  // Each band visits 10 rows of 13 cells. From {8, 14} the first row runs (8,14), (7,15), (7,16),
  // (6,17) and so on. The visitor may get cells outside the grid and has to check them itself.
  for (int32_t row = 1; row <= 10; ++row) {
    TBattleCell c = start;
    for (int32_t k = 0; k < 13; ++k) {
      visit(row, c);
      if (c.Y % 2 == 0) --c.X;
      ++c.Y;
    }
    // The parity is taken before Y changes, because it decides the sideways step. Downward the row
    // starts go (8,14), (8,15), (9,16); upward they go (18,34), (17,33), (17,32).
    const bool startOdd = start.Y % 2 != 0;
    if (upward) {
      --start.Y;
      if (!startOdd) --start.X;
    } else {
      ++start.Y;
      if (startOdd) ++start.X;
    }
  }
}

}  // namespace

// --- Marks over the commanded fighter and the aimed targets ----------------------------

void TFightField::ShowCommandedMark() {
  if (OverlayRole() == TPlayer::kSpectatorRole || CommandedSlot < 1 || CommandCountdown < 0) return;
  const TFightHum* f = CommandedFighter();
  if (!f || f->FCommandIssued) return;
  // Outside building battles the mark appears only while the commanded fighter's side is the one
  // to act.
  if (!IsBuildingBattle() && f->FSide != AttackerSide) return;
  // A fighter that already carries a target mark gets no command icon on top of it.
  if (f->FTargetMark == 0) DrawFighterAngleIcon(CommandedSlot, 1);
}

void TFightField::DrawTargetMarks() {
  // The marks belong to the command being given: without a commanded fighter, or while that
  // fighter hides them, none are drawn, whatever the other fighters carry.
  const TFightHum* commanded = CommandedFighter();
  if (!commanded || commanded->FMarksHidden) return;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[size_t(slot)].get();
    if (f && f->FTargetMark != 0) DrawFighterAngleIcon(slot, f->FTargetMark);
  }
}

// Finds the cell the commanded fighter's skill is aimed at, checks it against reach and skill
// level, and leaves picking the affected fighters to CollectSkillTargets. A fighter with no skill
// chosen, a skill that takes no target or a command already given ends it early.
void TFightField::MarkAimedTargets() {
  TFightHum* f = CommandedFighter();
  if (!f || f->FSkillId == 0 || IsNoTargetSkill(f->FSkillId) || f->FCommandIssued || !SkillTable)
    return;
  const uint16_t index = SkillTable->IndexOf(f->FSkillId);
  // Skill records are read from 1 to RecordCount, so 0 and anything beyond the count are turned
  // away before Record is called.
  if (index == 0 || index > SkillTable->RecordCount()) return;
  TBattleCell aimed = MouseCell(true);
  // In the fixed view the aim is a hovered fighter's cell instead of the mouse cell, so nothing is
  // marked unless a shown fighter in slots 1 to 100 is under the hover.
  if (FixedView) {
    if (!FightMarks() || !FightMarks()->FHoverActive) return;
    const int32_t hovered = FightMarks()->FHoverSlot;
    const TFightHum* h = hovered >= 1 && hovered <= 100 ? Fighter(hovered) : nullptr;
    if (!h || !h->FShown) return;
    aimed = {h->FCellX, h->FCellY};
  }
  const tables::RecordView record = SkillTable->Record(index);
  const uint16_t skillId = record.U16(tables::skill_field::Id);
  const int32_t level = f->EffectiveSkillLevel(0, false);
  // The check runs before collecting, so an aim it refuses sets no marks.
  if (!IsSkillTargetValid(f->FReach, f->FCellX, f->FCellY, aimed.X, aimed.Y, skillId, level))
    return;
  CollectSkillTargets(2, f->FCellX, f->FCellY, aimed.X, aimed.Y,
                      record.U8(tables::skill_field::TargetMode), uint32_t(CommandedSlot), index);
}

// --- Icons over the fighters ------------------------------------------------------------

void TFightField::DrawTimeWarning() {
  if (!TimeWarning) return;
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || IsEnteringOnOverlay(*this, slot) || f->FJoinPending) continue;
    const uint8_t k = f->Kind;
    if (!(IsOverlayPlayerKind(k) || k == 9 || k == 13 || k == 15 || k == 32)) continue;
    // Fallen fighters, those locked to a slot from 1 to 100 and those with FRoundReport set get no
    // ring. A lock value outside that range counts as no lock.
    if (f->GetAttribute(attr::kHp) <= 0 || (f->FLockSlot >= 1 && f->FLockSlot <= 100) ||
        f->FRoundReport)
      continue;
    // The ring is centred 20 pixels right of ScreenX: with ScreenX 400, a 60-pixel ring and no
    // offset it starts at 390.
    const int64_t x = int64_t(f->ScreenX) - RingWidth / 2 + 20 + OverlayHeadOffsetX(*this, *f);
    const int64_t y = int64_t(f->ScreenY) - f->BattleHeadOffset + OverlayHeadOffsetY(*this, *f) +
                      CellHeightOffset(f->FCellX, f->FCellY);
    DrawOverlayFrame(RingPicture, x, y, RingWidth, RingFrameHeight, PhaseA);
  }
}

void TFightField::DrawActedMarks() {
  if (ActionsPlaying) return;
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || f->GetAttribute(attr::kHp) == 0 || f->CharId == 0 || !f->FCommandIssued) continue;
    // Side 4 is judged as side 2. While side 1 acts, fighters of sides 2 and 4 are skipped; a side
    // other than 1, 2 or 4 is never filtered here.
    const int32_t side = f->FSide == 4 ? 2 : f->FSide;
    if ((side == 1 || side == 2) && side != AttackerSide) continue;
    const int64_t x = int64_t(f->ScreenX) + 20 + OverlayHeadOffsetX(*this, *f);
    // OverlayHeadOffsetY leaves out the ground height, so the cell's height is added here to keep
    // the icon with a fighter on raised ground.
    const int64_t y = int64_t(f->ScreenY) - f->BattleHeadOffset + OverlayHeadOffsetY(*this, *f) +
                      CellHeightOffset(f->FCellX, f->FCellY);
    DrawOverlayPicture(ActedPicture, x, y);
  }
}

void TFightField::DrawRetreatIcons() {
  if (!IsCityWarBattle()) return;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || f->GetAttribute(attr::kHp) == 0 || f->CharId == 0 || !IsRetreatingUnit(*this, slot))
      continue;
    DrawOverlayFrame(RetreatPicture, OverlayHeadAnchorX(*f, ThinkWidth),
                     OverlayHeadAnchorY(*f) + CellHeightOffset(f->FCellX, f->FCellY), ThinkWidth,
                     ThinkFrameHeight, PhaseC);
  }
}

// Gives a fighter at most one icon between the round's start and the playing of its actions: the
// think icon on the side to act, the wait icon for player kinds on other sides.
void TFightField::DrawSideMarkers() {
  if (!RoundStarted || ActionsPlaying) return;
  const int8_t ownSlot = FighterIndexById(OverlayLocalId());
  const TFightHum* own = Fighter(ownSlot);
  const int32_t ownSide = own ? own->FSide : 0;
  const bool castleScene =
      LocalPlayer && links::Ask(UsabilityLinks().IsCastleScene, false, LocalPlayer->SceneNumber);
  const uint32_t localId = OverlayLocalId();
  for (int32_t slot = 0; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || f->GetAttribute(attr::kHp) == 0 || f->CharId == 0) continue;
    // Retreating units in a city war have their own icon over the head from DrawRetreatIcons, so
    // this one stays away.
    if (IsCityWarBattle() && IsRetreatingUnit(*this, slot)) continue;
    const bool acting = f->FSide == AttackerSide;
    // A fighter that has given its command is left to the acted mark, and one with a target mark
    // keeps the space for that.
    if ((acting && f->FCommandIssued) || f->FTargetMark != 0) continue;
    int32_t picture = -1;
    if (acting) {
      const bool companion = f->Kind == 4 || f->Kind == 24;
      bool thinks = false;
      // Kind 2 always thinks, and kinds 4 and 24 only when another player owns them. Kind 1 never
      // does. The remaining kinds think only while the acting side is not PlayerSide, and kind 23
      // NPCs are left out.
      if (f->Kind == 2 || (companion && f->FOwnerId != localId))
        thinks = true;
      else if (f->Kind != 1 && !companion)
        thinks = !f->IsKind23Npc() && PlayerSide != AttackerSide;
      if (thinks) picture = ThinkPicture;
    } else if (IsOverlayPlayerKind(f->Kind)) {
      // In a castle scene, fighters on the local player's own side show no wait icon unless they
      // are kind 1.
      if (castleScene && f->FSide == ownSide && f->Kind != 1) continue;
      picture = WaitPicture;
    }
    if (picture < 0 || f->FAutoHold) continue;
    DrawOverlayFrame(picture, OverlayHeadAnchorX(*f, ThinkWidth), OverlayHeadAnchorY(*f),
                     ThinkWidth, ThinkFrameHeight, PhaseC);
  }
}

void TFightField::DrawFighterHpBars() {
  if (!GroundReady()) return;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || !f->FShown || f->FJoinPending || IsEnteringOnOverlay(*this, slot) || !f->FShowHpBar)
      continue;
    if (!IsOverlayPlayerKind(f->Kind) && f->IsKind23Npc()) continue;
    if (IsFighterHidden(slot)) continue;
    figure::DrawHpBar(*f, f->StepOffsetX(), f->StepOffsetY());
    // Drawn after the bar so that it lies over it. The tests above apply to it too: a fighter
    // without a bar gets no condition marker.
    if (IsFighterConditionTarget(slot)) DrawFighterTargetMarker(slot);
  }
}

// --- The skill splash and the cracking floor ----------------------------------------------

void TFightField::DrawSkillSplash() {
  if (!SplashShown || !PicDB) return;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || !f->FGroundMode || !f->FActing || f->FActionPicName.empty()) continue;
    if (PicDB->Names.ObjectOf(f->FActionPicName) < 0) {
      // Loaded now, shown from the next frame on.
      PicDB->LoadFromPacks(f->FActionPicName, PackKindBmp, 0, false);
      continue;
    }
    const int32_t picture = PicDB->IndexOfName(f->FActionPicName);
    // Centres the picture: 600 pixels wide on a 1024-pixel screen starts at 212. If several
    // fighters qualify, all splashes share this place and the highest slot ends on top.
    const int64_t x = (int64_t(ScreenWidth) - PicDB->PicWidth(picture)) / 2;
    DrawOverlayPicture(picture, x, kSplashTop);
  }
}

// Draws the broken cells and moves each one stage on, so the number of calls sets the speed of the
// breaking. The two bands share no cell, which keeps a stage from rising twice in one call.
void TFightField::DrawSplinters() {
  const bool watching = OverlayRole() == TPlayer::kSpectatorRole;
  const auto visit = [&](int32_t row, TBattleCell c) {
    if (!IsValidBattleCell(c)) return;
    // Taken by reference, so the new stage stays in TrapMap for the next call. The validity test
    // has to come first because the index is computed from the cell.
    uint8_t& stage = TrapMap[BattleCellIndex(c.X, c.Y)];
    // A spectator arriving late sees the rows of the rounds before broken.
    if (watching && int64_t(RoundNumber) - 2 >= row) stage = kMaxSplinterStage;
    // Stage 0 is an unbroken cell; this function never starts one breaking except through the
    // spectator rule. In round 5 that rule breaks rows 1 to 3 of both bands, and in rounds 1 and 2
    // none.
    if (stage == 0) return;
    if (PicDB) {
      const std::string name = "splinter0" + std::to_string(stage);
      // The lookup loads a missing stage picture from the packs.
      const int32_t picture = PicDB->IndexOfName(name);
      const TFieldPixel p = ::BattleCellToScreen(c.X, c.Y);
      DrawOverlayPicture(picture, int64_t(p.X) - CameraX, int64_t(p.Y) - CameraY - 10);
    }
    // Raised after drawing, so a cell at stage 1 shows splinter01 now and splinter02 next time.
    // Stage 6 is final and keeps being drawn. The stage also advances when there is no picture
    // store.
    if (stage < kMaxSplinterStage) ++stage;
  };
  WalkSplinterBand({8, 14}, false, visit);
  WalkSplinterBand({18, 34}, true, visit);
}

// --- Gates that close again -------------------------------------------------------------------

void TFightField::StepElementStates() {
  for (int32_t b = 1; b <= ElementCount && b < kElements; ++b) {
    TFieldElement* e = Elements[size_t(b)].get();
    if (!e || (e->BuildingId != 117 && e->BaseTemplate != 23036)) continue;
    // Only elements in state 3 that are not on the acting side change. The move to state 4 takes
    // them out of this test, so repeated calls do not restart the frame count.
    if (e->Side == AttackerSide || e->GateState != 3) continue;
    e->GateState = 4;
    e->CurrentFrame = 0;
  }
}

// --- The name line ------------------------------------------------------------------------------

std::string NameLineFirstText(std::string_view name) {
  // Drops a tag of exactly one byte between the brackets, with everything after it: "AB<1>CD"
  // becomes "AB", while "AB<12>" keeps its tag. The byte limit applies to the name before the
  // closing space is added.
  std::string text(name);
  const size_t open = text.find('<');
  const size_t close = text.find('>');
  if (open != std::string::npos && close != std::string::npos && close == open + 2)
    text.resize(open);
  return CutBig5Text(text, kNameLineBytes) + " ";
}

void TFightField::DrawNameLine() {
  if (StoryMsgBox && StoryMsgBox->Shown) return;
  const std::string own = LocalPlayer ? LocalPlayer->Name : std::string();
  const std::string first = NameLineFirstText(links::Ask(FightFieldLinks().NameLineName, own));
  // The line starts further left while the input bar is slid open.
  const int32_t x = InputBar && InputBar->SlideOpen ? 453 : 495;
  const auto text = [](int64_t at, const std::string& s) {
    Tju_Chinese::DrawText12(platform::Clamp32(at), kNameLineY, 0, kNameLineColour, 0, 0, 12, s);
  };
  text(x, first);
  const std::string map = HumManage ? HumManage->MapName : std::string();
  // The map name follows at 8 pixels per byte of the first text, its trailing space included: 6
  // bytes from 495 put it at 543. The sum is kept in 64 bits and clamped when drawn.
  text(int64_t(x) + 8 * int64_t(first.size()), map + " ");
}
