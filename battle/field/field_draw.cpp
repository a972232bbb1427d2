// Drawing one battle frame: the field's layers in their fixed order, the
// end-of-battle presentation, the round counter, the side banner, the hints
// and the overlays drawn after the game windows.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "actors/light.h"
#include "battle/field/field_guard.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "data/npc_table.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/helpers.h"
#include "world/ground_obj.h"
#include "world/map.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDark = 0x000000;
constexpr int32_t kOutline = 2;
// A building that matches either this id or the template below is drawn in the draw list through
// DrawDoor instead of DrawFrame.
constexpr int32_t kGateType = 117;
constexpr int32_t kGateTemplate = 23036;
// The building code reads alpha 0 as solid, so this value must stay above 0 for a covering
// building to show through.
constexpr uint8_t kCoveringAlpha = 130;
constexpr uint8_t kGridMarker = 13;
constexpr int32_t kCursorPick = 7;
constexpr uint8_t kAppearNpcKind = 11;

using links::Ask;
using links::Call;

// Without a local player the role is 0, which DrawSideBanner treats as having no fighter of one's
// own.
uint8_t BattleRole() {
  return LocalPlayer ? LocalPlayer->BattleRole : 0;
}

// A negative index stands for no picture and draws nothing, so callers can pass an unset picture
// without a test.
void DrawPicture(int32_t index, int32_t x, int32_t y) {
  if (index >= 0 && PicDB) PicDB->DrawToBuffer(index, x, y, FrameBuffer);
}

// Frame `frame` of a picture whose frames are stacked rows of frameHeight.
void DrawPictureFrame(int32_t index, int32_t x, int32_t y, int32_t width, int32_t frameHeight,
                      int32_t frame) {
  if (index < 0 || !PicDB || frameHeight <= 0) return;
  // Frame 3 of height 40 cuts rows 120 to 160. The product is taken in 64 bits so that a huge
  // frame number is skipped below instead of overflowing.
  const int64_t top = int64_t(frame) * frameHeight;
  if (top + frameHeight > INT32_MAX) return;
  PicDB->DrawRectToBuffer(index, x, y, Rect(0, int32_t(top), width, int32_t(top) + frameHeight),
                          FrameBuffer);
}

int32_t PictureWidth(int32_t index) {
  return index >= 0 && PicDB ? PicDB->PicWidth(index) : 0;
}

void Text12(int32_t x, int32_t y, std::string_view text) {
  Tju_Chinese::DrawText12(x, y, kOutline, kWhite, kDark, 0, 12, text);
}

int32_t DecimalDigits(int32_t n) {
  // Negating as unsigned keeps the lowest int32_t from overflowing. The sign is not counted: 0 and
  // -7 give 1 digit, 120 gives 3.
  uint32_t v = n < 0 ? 0u - uint32_t(n) : uint32_t(n);
  int32_t digits = 1;
  while (v >= 10) {
    v /= 10;
    ++digits;
  }
  return digits;
}

// The fighter's overlay anchor: its view term plus its screen position,
// lifted by its head offset.
int64_t OverlayX(const TFightHum& f) {
  // The sum is 64 bits wide so that callers can add their own offsets and clamp once, at the
  // moment of drawing.
  return int64_t(f.StepOffsetX()) + f.ScreenX;
}
int64_t OverlayY(const TFightHum& f) {
  return int64_t(f.StepOffsetY()) + f.ScreenY - f.BattleHeadOffset;
}

}  // namespace

void TbattleFieldItemManager::DrawItem(int32_t x, int32_t y, int32_t r) const {
  if (r < 0 || r >= kRecords) return;
  const TFieldItem& item = Items[size_t(r)];
  if (!item.Visible) return;
  DrawPicture(item.Picture, x, y);
}

bool TFightField::GroundReady() const {
  // The ground is made whole at the battle start: one that exists is ready.
  return true;
}

// Paints from back to front: each call draws over the earlier ones, so moving one changes what
// covers what. Some steps are not painting: the hover flags are set before the buildings that read
// them, and the sounds and the battle clock are run once per drawn frame.
void TFightField::Draw() {
  const auto step = [this](const char* name) {
    // When a trace is attached it collects the step names in call order, so a new layer needs its
    // step call just before it.
    if (DrawTrace) DrawTrace->emplace_back(name);
  };
  GuardedStep("battle draw", "frame", [&] {
    // The result presentation replaces the whole frame: while it shows, no layer, sound or clock
    // step below runs.
    if (ResultShowing) {
      step("DrawResult");
      DrawResult();
      return;
    }
    step("PickCursor");
    if (Ask(FightFieldLinks().PickingTarget, false) && MouseInfo)
      MouseInfo->SetCursorKind(kCursorPick);
    step("DrawFlatGroundObjects");
    DrawFlatGroundObjects();
    // The flags of the last frame must go before the mouse marks new ones, or buildings the mouse
    // has left would stay marked. Both steps have to precede DrawList, which reads the flags.
    step("ClearBuildingHover");
    ClearBuildingHover();
    step("MarkBuildingsAtMouse");
    MarkBuildingsAtMouse();
    step("DrawRuins");
    DrawRuins();
    step("DrawFlatBuildings");
    DrawFlatBuildings();
    step("DrawSunkBuildings");
    DrawSunkBuildings();
    if (BattleCode == 59003 || BattleCode == 59004) {
      step("DrawSplinters");
      DrawSplinters();
    }
    step("DrawGridOverlay");
    DrawGridOverlay();
    if (BattleRole() != TPlayer::kSpectatorRole) {
      step("DrawMarkerLayers");
      DrawMarkerLayers();
    }
    step("DrawReactionLightsBefore");
    DrawReactionLightsBefore();
    step("DrawSkillLightsBefore");
    DrawSkillLightsBefore();
    step("DrawAppearLights");
    DrawAppearLights();
    // The aimed targets are marked once per frame in either view: here, before the draw list, in
    // the normal view, and after the list in the fixed view.
    if (!FixedView) {
      step("MarkAimedTargets");
      MarkAimedTargets();
    }
    step("BuildDrawList");
    BuildDrawList();
    step("DrawList");
    DrawList();
    step("DrawWeatherWave");
    GuardedStep("battle draw", "weather wave", [&] { DrawWeatherWave(); });
    if (SideMode) {
      step("DrawSideModeStatusBars");
      GuardedStep("battle draw", "status bars", [&] { DrawSideModeStatusBars(); });
    }
    if (FixedView) {
      step("MarkAimedTargets");
      MarkAimedTargets();
    }
    step("DrawFighterEffects");
    GuardedStep("battle draw", "fighter effects", [&] { DrawFighterEffects(); });
    // While the right button drags the view the marker is left out, and with it the move preview
    // that DrawHoverMarker updates, so the picked cell does not change during a drag.
    if (!IsCameraDragging()) {
      step("DrawHoverMarker");
      DrawHoverMarker();
    }
    step("DrawBlasts");
    DrawBlasts();
    step("DrawLastingEffects");
    DrawLastingEffects();
    step("DrawSkillLightsAfter");
    DrawSkillLightsAfter();
    step("DrawReactionLightsAfter");
    DrawReactionLightsAfter();
    step("PlayBattleSounds");
    PlayBattleSounds();
    step("PlayReactionSounds");
    PlayReactionSounds();
    step("DrawFighterNumbers");
    DrawFighterNumbers();
    step("ShowCommandedMark");
    ShowCommandedMark();
    step("DrawTimeWarning");
    DrawTimeWarning();
    step("DrawActedMarks");
    DrawActedMarks();
    step("DrawViewButtonFrame");
    DrawViewButtonFrame();
    step("DrawSideMarkers");
    DrawSideMarkers();
    step("DrawRetreatIcons");
    DrawRetreatIcons();
    step("DrawTargetMarks");
    DrawTargetMarks();
    step("DrawBattleLights");
    DrawBattleLights();
    step("DrawFighterHpBars");
    DrawFighterHpBars();
    step("DrawWeather");
    DrawWeather();
    step("DrawRoundCounter");
    DrawRoundCounter();
    step("DrawHoveredBuildingInfo");
    DrawHoveredBuildingInfo();
    step("DrawElementTargetMarkers");
    DrawElementTargetMarkers();
    step("DrawSkillSplash");
    DrawSkillSplash();
    step("DrawCastleBattleInfo");
    DrawCastleBattleInfo();
    step("DrawBattleCounter");
    DrawBattleCounter();
    step("StepBattleClock");
    StepBattleClock();
    step("DrawSideBanner");
    DrawSideBanner();
    step("DrawCommandCountdown");
    DrawCommandCountdown();
    step("DrawTimerOverlay");
    DrawTimerOverlay();
  });
}

// --- The end-of-battle presentation ---------------------------------------------------

void TFightField::DrawResult() {
  // Runs the result by counting ResultCountdown down from 5: the first value appears at 3, the
  // second at 2, and the screen closes below 1. Three waits of 450 ms and two of 1000 ms make
  // about 3.35 seconds in all.
  Call(FightFieldLinks().ShowResultScreen, true);
  if (FrameBuffer) {
    // The row pitch is ScreenWidth * 2 because each pixel of the frame buffer takes 16 bits.
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, ScreenWidth * 2, 0, 0, 800, 600,
                   MakeARGB(175, 0, 0, 0));
  }
  // Each sound starts once when the countdown reaches its value, not on
  // every frame the value lasts.
  if (ResultCountdown == 5 && ResultSoundStage != 5) {
    ResultSoundStage = 5;
    PlayMusic(ExeDir + "sound\\test_battleend_1.wav", false);
  }
  // The wait is chosen from the value before the step, so the step from 3 to 2 still takes 450 ms
  // and the one from 2 to 1 takes 1000.
  const uint32_t wait = ResultCountdown >= 0 && ResultCountdown <= 2 ? 1000 : 450;
  if (TimePassed(wait, CommandTickTime)) {
    --ResultCountdown;
    CommandTickTime = Now();
  }
  if (ResultCountdown == 3 && ResultSoundStage != 3) {
    ResultSoundStage = 3;
    PlaySoundByName(ExeDir + "sound\\test_battleend_2.wav");
    Call(FightFieldLinks().ShowResultValue, 1, ResultValueA);
  }
  if (ResultCountdown == 2 && ResultSoundStage != 2) {
    ResultSoundStage = 2;
    Call(FightFieldLinks().ShowResultValue, 2, ResultValueB);
  }
  // Clearing ResultShowing gives the next frame back to the normal layers, and stage 0 lets the
  // sounds play again for a later result. The countdown stays below 1, so it has to be set anew
  // before another result is shown.
  if (ResultCountdown < 1) {
    ResultShowing = 0;
    ResultSoundStage = 0;
    Call(FightFieldLinks().ShowResultScreen, false);
  }
}

// --- Layers before the draw list ----------------------------------------------------------

void TFightField::DrawFlatGroundObjects() {
  // The shake is read once for the whole layer, so all its objects move by the same amount within
  // a frame.
  const TPoint at = FieldPixelToScreen(0, 0, ShakeNow());
  for (int32_t i = 1; i <= GroundObjectCount && i < kGroundObjects; ++i) {
    TGroundObj* o = GroundObjects[size_t(i)].get();
    // Objects at or above the standing level are skipped here because this layer lies beneath the
    // fighters and buildings.
    if (o && o->Level < kStandingLevel) o->PaintAt(at.X, at.Y);
  }
}

void TFightField::ClearBuildingHover() {
  // Index 0 means no building, so the walk starts at 1. It is held by both the count and the array
  // size, as are the other building loops.
  for (int32_t b = 1; b <= ElementCount && b < kElements; ++b) {
    if (TFieldElement* e = Elements[size_t(b)].get()) {
      e->Covering = 0;
      e->Hover = 0;
    }
  }
}

// Steps away from the cell and marks the buildings tall enough to reach back over it. One with
// HeightCells 3 is marked when met at step 3 but not at step 4. Walls are never marked.
void TFightField::MarkCoveringBuildings(TBattleCell c, int32_t rows) {
  for (int32_t i = 0; i <= rows; ++i) {
    const TBattleCell cell = BattleCellStepB(c, i);
    if (!IsValidBattleCell(cell)) continue;
    const uint8_t b = BuildingAt(cell.X, cell.Y, false);
    TFieldElement* e = b ? Elements[b].get() : nullptr;
    if (!e || e->Destroyed || !e->Shown || e->Sunk || e->HeightCells < i ||
        e->BuildingId == kWallBuilding)
      continue;
    e->Covering = 1;
  }
}

// The snapped mouse cell is used twice: buildings up to 10 steps away that reach over it are
// marked as covering, and the building on the cell itself gets Hover. A building can have both
// flags; DrawList lets Hover win.
void TFightField::MarkBuildingsAtMouse() {
  const TBattleCell c = MouseCell(true);
  MarkCoveringBuildings(c, 10);
  if (!IsValidBattleCell(c)) return;
  const uint8_t b = BuildingAt(c.X, c.Y, false);
  TFieldElement* e = b ? Elements[b].get() : nullptr;
  if (e && !e->Destroyed && e->BuildingId != kWallBuilding) e->Hover = 1;
}

// The first cell's height stands for the whole building, so all its parts are lifted alike even
// over uneven ground. A bad slot or a building without cells gives 0.
int32_t TFightField::BuildingHeightOffset(int32_t slot) const {
  if (slot <= 0 || slot >= kElements) return 0;
  const TFieldElement* e = Elements[size_t(slot)].get();
  if (!e || e->CellCount == 0) return 0;
  return CellHeightOffset(e->Cells[0][0], e->Cells[0][1]);
}

// Buildings that are destroyed but still shown are drawn here and left out of the flat and sunk
// layers, so they lie beneath everything in the draw list. Their strips are numbered from 1.
void TFightField::DrawRuins() {
  if (!BattleGround) return;
  const TPoint shake = ShakeNow();
  for (int32_t b = 1; b <= ElementCount && b < kElements; ++b) {
    TFieldElement* e = Elements[size_t(b)].get();
    if (!e || !e->Shown || !e->Destroyed) continue;
    const TFieldPixel p = ::BattleCellToScreen(e->AnchorX, e->AnchorY);
    const TPoint at = FieldPixelToScreen(p.X, p.Y, shake);
    const int32_t y = platform::Clamp32(int64_t(at.Y) + BuildingHeightOffset(b));
    const int32_t strips = std::min<int32_t>(e->StripCount, kSwmMaxStrips);
    for (int32_t j = 1; j <= strips; ++j)
      e->DrawDoor(at.X, y, j, 0);
  }
}

namespace {

// A flat or sunk building: whole, at its anchor cell with its hit shake.
void DrawWholeBuilding(const TFightField& field, int32_t slot, const TFieldElement& e,
                       TPoint shake) {
  const TFieldPixel p = ::BattleCellToScreen(e.AnchorX, e.AnchorY);
  const TPoint at = field.FieldPixelToScreen(p.X, p.Y, shake);
  // Only x takes the hit shake; y takes the lift of the ground. Both are clamped because the sums
  // are made in 64 bits.
  e.DrawAt(platform::Clamp32(int64_t(at.X) + e.HitShakeX),
           platform::Clamp32(int64_t(at.Y) + field.BuildingHeightOffset(slot)));
}

}  // namespace

void TFightField::DrawFlatBuildings() {
  const TPoint shake = ShakeNow();
  for (int32_t b = 1; b <= ElementCount && b < kElements; ++b) {
    const TFieldElement* e = Elements[size_t(b)].get();
    if (!e || e->BuildingId != kWallBuilding || e->Destroyed || !e->Shown) continue;
    // In speaker mode only close-up buildings remain, the same rule that DrawList applies to
    // building parts.
    if (SpeakerMode && !e->CloseUp) continue;
    DrawWholeBuilding(*this, b, *e, shake);
  }
}

// Sunk buildings are painted before the draw list so that fighters appear on top of them;
// BuildingAreaAt makes their cells part of the battle area.
void TFightField::DrawSunkBuildings() {
  const TPoint shake = ShakeNow();
  for (int32_t b = 1; b <= ElementCount && b < kElements; ++b) {
    const TFieldElement* e = Elements[size_t(b)].get();
    if (!e || e->Destroyed || !e->Shown || !e->Sunk) continue;
    DrawWholeBuilding(*this, b, *e, shake);
  }
}

void TFightField::DrawGridOverlay() {
  // The grid is hidden while the round's actions play, even if it is switched on.
  if (!BattleGround || ActionsPlaying || !Ask(FightFieldLinks().GridShown, false)) return;
  for (int32_t x = 0; x < kBattleGridWidth; ++x)
    for (int32_t y = 0; y < kBattleGridHeight; ++y)
      MarkCell(x, y, kGridMarker);
}

void TFightField::DrawAppearLights() {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || !f->FShown || !f->AppearLightOn) continue;
    // The table is asked with a 16-bit id, so larger ids are kept out; cut to 16 bits, 65537 would
    // otherwise be looked up as 1.
    const uint8_t npcKind =
        NpcTable && f->CharId <= 0xFFFF ? NpcTable->GetKind(uint16_t(f->CharId)) : 0;
    if (npcKind != kAppearNpcKind) return;
    TMLight* second = f->AppearLight2.get();
    if (!second) continue;
    const int32_t x = platform::Clamp32(int64_t(f->ScreenX) - 10);
    const int32_t y = platform::Clamp32(int64_t(f->ScreenY) + 30);
    second->Draw(x, y);
    // The second light leads: the first one joins only after the second has passed frame 1 or
    // finished.
    if ((second->CurrentFrame > 1 || second->IsFinished()) && f->AppearLight1)
      f->AppearLight1->Draw(x, y);
    // With AppearPending set, the end of the second light ends the appearance: both flags drop and
    // the next frame skips this fighter.
    if (second->IsFinished() && f->AppearPending) {
      f->AppearPending = 0;
      f->AppearLightOn = 0;
    }
  }
}

// --- The draw list ---------------------------------------------------------------------------

void TFightField::DrawList() {
  if (!BattleGround) return;
  const TPoint shake = ShakeNow();
  TFightGround* map = BattleGround->Map();
  // The map's own objects get their offset without the shake, while the field's ground objects,
  // items and buildings below move with it.
  const TPoint mapOffset =
      FieldPixelToScreen(BattleGround->FMapOffsetX, BattleGround->FMapOffsetY, {0, 0});
  const TPoint groundOffset = FieldPixelToScreen(0, 0, shake);
  // Entries count from 1 and their order is the paint order, so a later entry covers an earlier
  // one where they overlap.
  for (int32_t i = 1; i <= DrawCount && i <= kDrawListCapacity; ++i) {
    const TDrawEntry entry = DrawEntries[size_t(i)];
    // Each entry runs in its own lambda, so a return inside the switch ends only that entry and
    // the loop goes on with the next.
    GuardedStep("battle draw", "draw list entry", [&] {
      switch (entry.Kind) {
        case TDrawEntry::kFighter: {
          TFightHum* f = Fighter(entry.Index);
          if (!f || IsFighterHidden(entry.Index)) return;
          // The after-images go first so that the fighter stands over them, and the emoticon goes
          // last, on top of both.
          DrawAfterImages(entry.Index);
          f->DrawFrame();
          f->DrawEmoticon();
          return;
        }
        case TDrawEntry::kMapObject: {
          // The map pointer can be null, and index 0 is no object; either way the entry is passed
          // over.
          if (SpeakerMode || !map || entry.Index <= 0 ||
              size_t(entry.Index) >= map->GroundObjs.size())
            return;
          if (TGroundObj* o = map->GroundObjs[size_t(entry.Index)].get())
            o->PaintAt(mapOffset.X, mapOffset.Y);
          return;
        }
        case TDrawEntry::kFieldItem: {
          if (SpeakerMode || !FieldItems || entry.Index <= 0 ||
              entry.Index >= TbattleFieldItemManager::kRecords)
            return;
          const TbattleFieldItemManager::TFieldItem& item = FieldItems->Items[size_t(entry.Index)];
          // An item on a cell with a standing building is not drawn. The durability test is off,
          // so a worn-out building hides it too until it is marked destroyed.
          if (BuildingAt(item.CellX, item.CellY, false)) return;
          const TPoint at = FieldPixelToScreen(item.ScreenX, item.ScreenY, shake);
          FieldItems->DrawItem(
              at.X, platform::Clamp32(int64_t(at.Y) + CellHeightOffset(item.CellX, item.CellY)),
              entry.Index);
          return;
        }
        case TDrawEntry::kBuildingPart: {
          if (entry.Index <= 0 || entry.Index >= kElements) return;
          TFieldElement* e = Elements[size_t(entry.Index)].get();
          if (!e || !e->Shown || (SpeakerMode && !e->CloseUp)) return;
          const TFieldPixel p = ::BattleCellToScreen(e->AnchorX, e->AnchorY);
          const TPoint at = FieldPixelToScreen(p.X, p.Y, shake);
          const int32_t x = platform::Clamp32(int64_t(at.X) + e->HitShakeX);
          const int32_t y = platform::Clamp32(int64_t(at.Y) + BuildingHeightOffset(entry.Index));
          // The building under the mouse stays solid; one in front of an own
          // fighter or the mouse cell lets it show through.
          const uint8_t alpha = e->Hover ? 0 : e->Covering ? kCoveringAlpha : 0;
          if (e->BuildingId == kGateType || e->BaseTemplate == kGateTemplate) {
            // The flag is written on every draw, not just when covering, so a door turns solid
            // again once nothing is behind it.
            e->Translucent = alpha != 0;
            e->DrawDoor(x, y, entry.Part, alpha);
          } else if (alpha != 0) {
            e->DrawFrameAlpha(x, y, entry.Part, alpha);
          } else {
            e->DrawFrame(x, y, entry.Part);
          }
          return;
        }
        case TDrawEntry::kGroundObject: {
          if (SpeakerMode || entry.Index <= 0 || entry.Index >= kGroundObjects) return;
          if (TGroundObj* o = GroundObjects[size_t(entry.Index)].get())
            o->PaintAt(groundOffset.X, groundOffset.Y);
          return;
        }
        default:
          return;
      }
    });
  }
  // The numbers wait until the whole list is painted, so no later entry can cover them.
  DrawBuildingNumbers();
}

// --- Layers after the draw list ---------------------------------------------------------------

void TFightField::DrawSideModeStatusBars() {
  // The player's side is looked up until it is found and then kept. While it is still 0, the
  // search repeats on each frame and fighters of both sides 1 and 2 get a bar.
  if (OwnSide == 0 && LocalPlayer) {
    for (int32_t slot = 1; slot < kSlots; ++slot) {
      // A slot not yet reached holds a fresh fighter, of id 0.
      const TFightHum* f = LocalPlayer->Id == 0 ? Fighter(slot) : Fighters[size_t(slot)].get();
      if (f && f->CharId == LocalPlayer->Id) {
        OwnSide = f->FSide;
        break;
      }
    }
  }
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    if (f && f->FShown && f->FSide != OwnSide) f->DrawStatusBar();
  }
}

void TFightField::DrawFighterEffects() {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || !f->FShown) continue;
    // These lights follow the complete draw list, so no fighter or building in it covers them.
    // Among themselves, later calls and later slots paint on top.
    f->DrawActionLight(f->ScreenX, f->ScreenY);
    f->DrawRaisedLight(f->ScreenX, f->ScreenY);
    f->DrawLeaveLight(f->ScreenX, f->ScreenY);
    f->DrawExtraLight(f->ScreenX, f->ScreenY);
    f->DrawDeathLights(f->ScreenX, f->ScreenY);
  }
}

void TFightField::DrawBattleLights() {
  for (const std::unique_ptr<TMLight>& light : BattleLights) {
    if (!light) continue;
    // The lights keep field coordinates, so the camera is subtracted to reach the screen; the
    // shake is not added here.
    light->Draw(platform::Clamp32(int64_t(light->MapX) - CameraX),
                platform::Clamp32(int64_t(light->MapY) - CameraY));
  }
}

void TFightField::DrawBattleCounter() {
  if (LocalPlayer) LocalPlayer->DrawCountdown();
}

// --- Round counter, side banner, hints ----------------------------------------------------------

void TFightField::DrawRoundCounter() {
  if (!GroundReady()) return;
  // A command bar layout above 1 moves the counter from y 10 down to 60; DrawEnemyTime shifts its
  // line by the same test.
  const int32_t y = Ask(FightFieldLinks().CommandBarLayout, uint8_t(0)) > 1 ? 60 : 10;
  DrawPicture(RoundHeadPicture, 360, y);
  // With a head picture 80 wide, x becomes 453 and the number starts at 446. Round 12 has two
  // digits of 18 pixels each, so the end picture goes to 489.
  int64_t x = 360 + int64_t(PictureWidth(RoundHeadPicture)) + 13;
  DrawNumberByName(platform::Clamp32(x - 7), y + 3, RoundNumber, "Num_white4_1", 11, false, true);
  x += int64_t(18) * DecimalDigits(RoundNumber);
  DrawPicture(RoundEndPicture, platform::Clamp32(x), y);
}

void TFightField::ResetSideBanner() {
  SideBannerActive = 0;
  SideBannerHold = 0;
  SideBannerX = 0;
  SideBannerY = 275;
}

// Slides the banner in, holds it and slides it out, one step per drawn frame, so its speed follows
// the frame rate. The position lives in SideBannerX for both directions and is mirrored only when
// drawn.
void TFightField::DrawSideBanner() {
  if (!SideBannerActive || IsBuildingBattle()) return;
  int32_t picture = -1;
  bool ownSide = false;  // enters from the right
  if (IsCityBattle()) {
    // In a city battle the picture depends on the attacking side alone. Any other value draws
    // nothing and leaves the banner active and unmoved.
    if (AttackerSide == 1) {
      picture = AttackSidePicture;
    } else if (AttackerSide == 2) {
      picture = DefendSidePicture;
      ownSide = true;
    } else {
      return;
    }
  } else {
    const uint8_t role = BattleRole();
    const TFightHum* own = nullptr;
    if (role != 0 && role != TPlayer::kSpectatorRole && LocalPlayer) {
      const int8_t slot = FighterIndexById(LocalPlayer->Id);
      if (slot > 0) own = Fighter(slot);
    }
    // With an own fighter the banner tells whether its side attacks. Spectators and players
    // without a fighter see side 1 as if it were their own.
    if (own) {
      ownSide = own->FSide == AttackerSide;
    } else if (AttackerSide == 1 || AttackerSide == 2) {
      ownSide = AttackerSide == 1;
    } else {
      return;
    }
    picture = ownSide ? MySidePicture : EnemySidePicture;
  }
  // Here w is half the picture's width. With a picture 400 wide, w is 200 and the banner moves in
  // steps of 100 until SideBannerX is 300, where 200 + 300 - 10 passes 400 and the hold begins.
  const int32_t w = PictureWidth(picture) / 2;
  if (int64_t(w) + SideBannerX - 10 > 400) {
    if (SideBannerHold < 254) ++SideBannerHold;
    // The banner stands still for ten frames and moves on at the eleventh, until it passes 900 and
    // is reset.
    if (SideBannerHold > 10 && SideBannerX < 1000) SideBannerX += 100;
  } else if (SideBannerX < 1000) {
    SideBannerX += 100;
  }
  // At SideBannerX 300 and w 200 the mirrored banner is drawn at 800 - 300 - 200 - 50 = 250,
  // moving left as SideBannerX grows.
  const int32_t x = ownSide ? platform::Clamp32(800 - int64_t(SideBannerX) - w - 50) : SideBannerX;
  DrawPicture(picture, x, SideBannerY);
  if (SideBannerX > 900) ResetSideBanner();
}

// Decides for both the button frame and the hint text, so the two appear and vanish together. A
// non-zero answer guarantees that the fighter exists, which lets both use Fighter(slot) without a
// null test.
int32_t TFightField::AttackHintTarget() const {
  if (CommandedSlot < 1 || !RoundStarted || ActionsPlaying || AttackHintDone) return 0;
  if (TopEnemySlot < 1 || TopEnemySlot >= kSlots) return 0;
  const TFightHum* f = Fighter(TopEnemySlot);
  return f && f->FShown && f->CharId != 0 ? TopEnemySlot : 0;
}

void TFightField::DrawViewButtonFrame() {
  const int32_t slot = AttackHintTarget();
  if (slot == 0) return;
  const TFightHum& f = *Fighter(slot);
  const int64_t x = OverlayX(f) - ViewButtonWidth / 2;
  // The cell's height offset is zero or negative on raised ground, so the button rises with the
  // fighter's cell.
  const int64_t y = OverlayY(f) - 55 + CellHeightOffset(f.FCellX, f.FCellY);
  DrawPictureFrame(ViewButtonPicture, platform::Clamp32(x), platform::Clamp32(y), ViewButtonWidth,
                   ViewButtonFrameHeight, PhaseD);
}

void TFightField::DrawAttackHint() {
  const int32_t slot = AttackHintTarget();
  if (slot == 0) return;
  const TFightHum& f = *Fighter(slot);
  // The text starts 45 pixels left of the button. Its y moves up by the full frame height: with
  // frames 60 high it lies 90 above the anchor, 35 above the button's top.
  const int64_t x = OverlayX(f) - ViewButtonWidth / 2 - 45;
  const int64_t y =
      OverlayY(f) - 30 + CellHeightOffset(f.FCellX, f.FCellY) - int64_t(ViewButtonFrameHeight);
  Text12(platform::Clamp32(x), platform::Clamp32(y), "Click to attack");
}

void TFightField::DrawEnemyTime() {
  // The line shows only while no command phase runs, which CommandCountdown -1 tells, and while
  // the warning countdown is on, since that is also -1 when idle.
  if (!GroundReady() || CommandCountdown != -1 || !NoCommandThisRound || !RoundStarted ||
      WarningCountdown < 0)
    return;
  const std::string text = "Enemy time left: " + std::to_string(WarningCountdown);
  const int32_t y = Ask(FightFieldLinks().CommandBarLayout, uint8_t(0)) > 1 ? 92 : 45;
  // Centres the text on x 415 at 6 pixels a character: "Enemy time left: 9" has 18 characters, so
  // it starts at 415 - 54 = 361.
  Text12(415 - int32_t(text.size()) * 6 / 2, y, text);
}

void TFightField::DrawRoundInfo() {
  DrawEnemyTime();
}

void TFightField::DrawSelectTargetHint() {
  if (!Ask(FightFieldLinks().PickingTarget, false) || !GroundReady() || !MouseInfo) return;
  Text12(platform::Clamp32(int64_t(MouseInfo->x) - 25),
         platform::Clamp32(int64_t(MouseInfo->y) + 32), "Select target");
}

void TFightField::DrawFighterOverlays() {
  if (!GroundReady()) return;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    // Fighters still joining or hidden get no head texts, so their names do not give away an
    // empty-looking cell.
    if (!f || !f->FShown || f->FJoinPending || IsFighterHidden(slot)) continue;
    GuardedStep("battle draw", "head texts", [&] { f->DrawHeadTexts(0, 0, 0); });
  }
  if (Ask(FightFieldLinks().HangingMode, false)) Text12(600, 515, "Hanging mode");
  Call(FightFieldLinks().DrawInstanceTimer);
}

void TFightField::DrawFighterAngleIcon(int32_t slot, int32_t mark) {
  if (!LocalPlayer || !LocalPlayer->InBattle() || slot <= 0) return;
  // While a move is being chosen, only the commanded fighter keeps its icon.
  if (IsMoveCommandOpen() && slot != CommandedSlot) return;
  // The mark is used as an index into AnglePictures, so values outside 1 to 4 must be turned away
  // before that.
  if (slot >= kSlots || mark < 1 || mark > 4) return;
  const TFightHum* f = Fighter(slot);
  if (!f) return;
  const int64_t x = OverlayX(*f) - RingWidth / 2;
  const int64_t y = OverlayY(*f) - 55;
  DrawPictureFrame(AnglePictures[size_t(mark)], platform::Clamp32(x), platform::Clamp32(y),
                   AngleIconWidth, AngleIconFrameHeight, PhaseB);
}
