/*
 * Draws a fighter for one battle frame: the figure, its lights, the texts at its head and the
 * status panel. DrawFrame and DrawStatusBar swap ScreenX and ScreenY from field to drawing
 * coordinates for the duration of the drawing and put them back at the end, so code called in
 * between sees the shifted position. The light methods also do the bookkeeping when a light ends,
 * clearing marks or releasing the field's wait, so they must keep being called until then. The
 * pose of an idle or fallen fighter is chosen in DrawFrame as well, just before the figure is
 * drawn.
 */
#include <exception>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/scratch_humans.h"
#include "actors/two_entry_table.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/fighters/fighter_field.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "text/chinese.h"
#include "text/helpers.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

bool Running(const TMLight& light) {
  return !light.IsFinished();
}

uint32_t LocalId() {
  return LocalPlayer ? LocalPlayerBase()->CharId : 0;
}

// Gives -1 without a picture store, so a caller that has checked for index >= 0 may use PicDB
// directly.
int32_t FindPicture(const std::string& name) {
  if (!PicDB) return -1;
  return PicDB->IndexOrLoad(name);
}

// A running light does not advance while the ground is hidden: its clock is
// held at the frame time. True when it may be drawn.
bool DrawableLight(TMLight& light) {
  const TFighterField* field = FighterField();
  if (field && field->GroundExists() && !field->GroundShown()) {
    if (Running(light)) light.LastStepTime = FrameTime;
    return false;
  }
  return true;
}

void Text12(int32_t x, int32_t y, const std::string& text) {
  Tju_Chinese::DrawText12(x, y, 0, kWhite, 0, 0, 12, text);
}

}  // namespace

int32_t TFightHum::StepOffsetX() const {
  const TFighterField* field = FighterField();
  return field ? FStepOffsetX - field->CameraOrigin().X : 0;
}

// Besides giving the offset, this refreshes FHeightOffsetPx, which DrawMovePreview also reads. The
// cell the walk started from sets it first, with 0 in either coordinate meaning no such cell.
int32_t TFightHum::StepOffsetY() const {
  const TFighterField* field = FighterField();
  if (!field) return 0;
  if (FWalkFromX != 0 && FWalkFromY != 0)
    FHeightOffsetPx = field->CellHeightOffset(FWalkFromX, FWalkFromY);
  const TFighterField::TPoint own = field->BattleCellToScreen(FCellX, FCellY);
  // Exactly on its own cell's point the fighter takes that cell's height, overriding the one
  // above. Between cells, with no walk start, the last height is kept.
  if (ScreenX == own.X && ScreenY == own.Y)
    FHeightOffsetPx = field->CellHeightOffset(FCellX, FCellY);
  return FStepOffsetY - field->CameraOrigin().Y + FHeightOffsetPx;
}

void TFightHum::DrawFrame() {
  TFighterField* field = FighterField();
  const int32_t savedX = ScreenX;
  const int32_t savedY = ScreenY;
  // Both are read before ScreenX and ScreenY change, so each is worked out from the unshifted
  // position.
  const int32_t x = DrawX();
  const int32_t y = DrawY();
  ScreenX = x;
  ScreenY = y;
  LiftedScreenY = y - JumpHeight;
  const int32_t hp = GetAttribute(attr::kHp);
  ShareStepPoints();

  if (FShown && FDrawable) {
    if (FActing || FReacting) EmotePlaying = 0;
    // The highlight survives only while a target is being chosen, on a fighter that is not the
    // commanded one and has no FNoHighlight. Without a field it is dropped.
    if ((field && field->CommandedFighter() == FSlot) || !(field && field->IsChoosingTarget()) ||
        FNoHighlight)
      FHighlight = 0;

    if (hp > 0) {
      const bool own = Kind == 1 || ((Kind == 4 || Kind == 24) && FOwnerId == LocalId());
      if (own && FightHumLinks().ClearPartyDown) FightHumLinks().ClearPartyDown();
      // The idle pose is set again on each frame, so it must stay out of the way of a move, an
      // action, a reaction or a locked pose.
      if (!FMovePending && !FActing && !FReacting && !FPoseLocked) {
        bool keepsPose = false;
        // One status in slots 1 to 3 whose skill has 1 in byte 104 is enough to keep the present
        // pose. Without a skill table none can.
        for (int32_t s = 1; s <= 3 && SkillTable; ++s)
          keepsPose = keepsPose || SkillTable->GetByte104(FStatus[size_t(s)].SkillId) == 1;
        if (!keepsPose) {
          ShowIdlePose();
          FrameLoop = 255;
          // This has to follow the 255 above, which would otherwise overwrite the NPC's own value.
          if (Kind != 2 && Kind != 4 && Kind != 24 && NpcTable &&
              NpcTable->RecordOf(CharId).U8(89) == 6 && FNpcPose != 0)
            FrameLoop = FNpcPose;
        }
      }
    } else if (!FHitPending && !FActing && !FPoseLocked) {
      const uint8_t kind = field ? field->BattleKind() : 0;
      // In battle kinds 8 and 9 the mark goes once the field reports the cell, and the test below
      // then picks the battle pose in this same frame.
      if (FShattered && (kind == 8 || kind == 9) && field->ReportsShatteredCell(FCellX, FCellY))
        FShattered = 0;
      if (FShattered) {
        ShowDeadPose();
      } else {
        ShowBattlePose();
        FrameLoop = 255;
      }
    }

    // The shake stepper draws the figure at its remembered base.
    if (FAnimState == 2) {
      ScreenX = FBaseX;
      ScreenY = FBaseY;
    }
    const bool bobs = LocalPlayer &&
                      IsInTwoEntryTable(LocalPlayerWalkState()->SceneNumber, true, false) &&
                      field && field->HeaderFlag() && (Kind == 1 || Kind == 2 || Kind == 4) &&
                      MountedLook && !FNoBob && FFloating && hp > 0;
    if (bobs) {
      const uint32_t now = GetTickCount();
      // The unsigned difference stays right when the tick count wraps: 10 after 0xFFFFFFF0 counts
      // as 26 ms. At most one step is taken per frame, however long the gap.
      if (now - uint32_t(BobTime) >= 50) {
        BobTime = now;
        BobOffset += BobDown ? -3 : 3;
      }
      // Steps are 3 pixels and the turn comes only past 15, so from 0 the offset swings between
      // -18 and 18.
      if (BobOffset > 15) BobDown = 1;
      if (BobOffset < -15) BobDown = 0;
      const int32_t before = ScreenY;
      ScreenY += BobOffset;
      figure::Draw(*this, 1, 1, 255, int32_t(FDrawParam));
      ScreenY = before;
    } else {
      figure::Draw(*this, 1, 1, 255, int32_t(FDrawParam));
    }
    // Undoes the shake's base point, so the hover test, the companion and the emblem use the
    // fighter's own position.
    ScreenX = x;
    ScreenY = y;

    if (field) {
      const TFighterField::TPoint camera = field->CameraOrigin();
      // The cell lookup wants field coordinates, so the camera origin is added back to the drawn
      // point.
      const TFighterField::TPoint cell = field->ScreenToBattleCell(x + camera.X, y + camera.Y);
      const TFighterField::TPoint mouse = field->MouseCell();
      if (cell.X >= 0 && cell.X == mouse.X && cell.Y == mouse.Y) {
        bool marker = Kind == 1 || Kind == 2;
        // Kinds 1 and 2 always get the marker. Another kind needs an NPC record with byte 80 other
        // than 3 and byte 56 at 0, and gets none without the table.
        if (!marker && NpcTable) {
          const tables::RecordView npc = NpcTable->RecordOf(CharId);
          marker = npc.U8(80) != 3 && npc.U8(56) == 0;
        }
        if (marker) field->DrawHoverMarker(FSlot, x, y);
      }
      DrawCompanion();
      DrawSideEmblem(x, y);
    }
  }
  ScreenX = savedX;
  ScreenY = savedY;
  // The figure was lifted in drawn coordinates; the HP bar and the head
  // texts add the step offsets to the lifted line themselves.
  LiftedScreenY = savedY - JumpHeight;

  // FBlinkTime serves both as the start of this blink and as the start of the wait for the next.
  // The interval is drawn anew each time, so fighters don't blink in step for long.
  if (TimePassed(uint32_t(FBlinkInterval), FBlinkTime)) {
    FBlinkInterval = 6000 + Random(2000);
    FBlinkTime = Now();
    FBlinking = 1;
  } else if (FBlinking && TimePassed(50, FBlinkTime)) {
    FBlinking = 0;
  }
  try {
    DrawSplinters();
  } catch (const std::exception&) {
  }
}

// Plays the pictures for a felled fighter in two scenes only, one picture per call. The counter
// stops at 6, so the last picture stays, and it advances even when a picture isn't found.
void TFightHum::DrawSplinters() {
  const TFighterField* field = FighterField();
  if (!field) return;
  const uint16_t scene = field->SceneNumber();
  if (scene != 59003 && scene != 59004) return;
  if (!FShown || !FResurrectLimit || GetAttribute(attr::kHp) >= 1 || FShattered) return;
  const int32_t index = FindPicture("splinter0" + std::to_string(FSplinterFrame));
  const TFighterField::TPoint at = field->BattleCellToScreen(FCellX, FCellY);
  const TFighterField::TPoint camera = field->CameraOrigin();
  if (index >= 0) PicDB->DrawToBuffer(index, at.X - camera.X, at.Y - camera.Y - 10, FrameBuffer);
  if (FSplinterFrame < 6) ++FSplinterFrame;
}

void TFightHum::DrawActionLight(int32_t x, int32_t y) {
  TFighterField* field = FighterField();
  // The end of the light is what releases the field's wait. It is tested before the ground check,
  // so a hidden ground can't hold back the release of a finished light.
  if (!Running(*FActionLight)) {
    if (field) field->ClearActionLightWait();
    return;
  }
  if (!DrawableLight(*FActionLight)) return;
  FActionLight->Draw(x, FActionLight->PictureName == "S10013" ? y + 100 : y);
}

void TFightHum::DrawRaisedLight(int32_t x, int32_t y) {
  const TFighterField* field = FighterField();
  // Unlike the other lights, this one is left alone while the ground is missing or hidden: its
  // mark stays set and its clock isn't held.
  if (!field || !field->GroundExists() || !field->GroundShown()) return;
  if (!Running(*FRaisedLight)) {
    FRaisedLightOn = 0;
    return;
  }
  FRaisedLight->Draw(x, y - 45);
}

void TFightHum::DrawLeaveLight(int32_t x, int32_t y) {
  TFighterField* field = FighterField();
  if (FLeaveAfterLight) Sleep(0);
  if (!Running(*FLeaveLight)) {
    if (field) field->ClearLeaveLightWait();
    if (FLeaveAfterLight) {
      // Command passes on while this fighter is still in the battle. A failure there is swallowed
      // so that the leaving below still takes place.
      if (field && field->CommandedFighter() == FSlot) {
        try {
          field->SelectNextOwnFighter(false);
        } catch (const std::exception&) {
        }
      }
      // Cleared before LeaveBattle, since no member may be touched after that call; a caller must
      // not use the fighter afterwards either.
      FLeaveAfterLight = 0;
      // Last: leaving may free this fighter.
      LeaveBattle();
    }
    return;
  }
  if (!DrawableLight(*FLeaveLight)) return;
  FLeaveLight->Draw(x, y);
}

void TFightHum::DrawExtraLight(int32_t x, int32_t y) {
  if (!FExtraLightOn) return;
  if (!Running(*FExtraLight)) {
    FExtraLightOn = 0;
    return;
  }
  if (!DrawableLight(*FExtraLight)) return;
  FExtraLight->Draw(x, y);
}

// The marks fall only when neither light is running. If the second ends first, later calls go on
// drawing the first until it ends too.
void TFightHum::DrawDeathLights(int32_t x, int32_t y) {
  if (!FHitLightOn && !FMineLightOn) return;
  if (FDeathLight && Running(*FDeathLight) && DrawableLight(*FDeathLight)) FDeathLight->Draw(x, y);
  if (!FDeathLight2 || !Running(*FDeathLight2)) {
    // The first light alone (no second one played) keeps the marks until
    // it has ended too.
    if (!FDeathLight || !Running(*FDeathLight)) FHitLightOn = FMineLightOn = 0;
    return;
  }
  if (DrawableLight(*FDeathLight2)) FDeathLight2->Draw(x, y);
}

// The passed values are ignored in favour of the fighter's own step offsets and side.
void TFightHum::DrawHeadTexts(int32_t, int32_t, int32_t) {
  const TFighterField* field = FighterField();
  if (field && field->HideNames()) return;
  // The server may hide one unit's name and titles until it is pointed at.
  const bool hidden = field && Kind == 7 && LocalBattleState() != 0 && field->HiddenUnit() != 0 &&
                      CharId == field->HiddenUnit() && !FUnderMouse;
  if (FShown && !hidden) {
    const bool player = Kind == 1 || Kind == 2 || Kind == 4 || Kind == 24;
    // Leaves the whole method, so the experience text below is skipped as well.
    if (!player && NpcTable && NpcTable->IsKind23(CharId)) return;
    THuman::DrawHeadTexts(FStepOffsetX, FStepOffsetY, FSide);
  }
  const uint32_t local = LocalId();
  // Without a local player LocalId gives 0; the tests against 0 keep a unit whose id is 0 from
  // counting as the player's own.
  const bool ownUnit = ((Kind == 4 || Kind == 24) && FOwnerId == local && local != 0) ||
                       ((Kind == 1 || Kind == 2) && CharId == local && local != 0);
  if (ownUnit) figure::DrawExpGain(*this, FStepOffsetX, FStepOffsetY);
}

std::string TFightHum::StatusLevelText() const {
  const int32_t level = GetAttribute(attr::kLevel);
  const TFighterField* field = FighterField();
  if (field && field->IsSoldier(FSlot)) {
    // City-war units show grades 1..5 for the levels 5, 10, .. 25; unit 11535
    // has only level 10, shown as grade 1.
    if (CharId == 11535) return level == 10 ? "LV:1" : "";
    // Level 15 gives "LV:3", while 12 or 30 gives an empty text, which DrawStatusBar leaves out.
    if (level % 5 != 0 || level < 5 || level > 25) return "";
    return "LV:" + std::to_string(level / 5);
  }
  return "LV:" + std::to_string(level);
}

std::string TFightHum::StatusHpText() const {
  const int32_t hp = GetAttribute(attr::kHp);
  const int32_t maxHp = GetAttribute(attr::kMaxHp);
  if (FExtraHpBars > 0) {
    // One bar holds s points; with fewer points than bars s is 0 and the
    // text falls back to the plain form instead of dividing by zero.
    const int32_t s = maxHp / (FExtraHpBars + 1);
    if (s > 0) {
      int32_t shown = hp % s;
      // A full bar would otherwise read as empty. With 1000 points and 3 extra bars s is 250: 600
      // HP shows 100/250, 500 shows 250/250 and 0 stays 0/250.
      if (shown == 0 && hp >= s) shown = s;
      return "HP:" + std::to_string(shown) + "/" + std::to_string(s);
    }
  }
  return "HP:" + std::to_string(hp) + "/" + std::to_string(maxHp);
}

// Draws the panel for this fighter, but while the mouse is on a standing building the HP line
// shows the building's points and the level is left out. Nothing is drawn while the skill picker
// is open.
void TFightHum::DrawStatusBar() {
  const TFightHumLinks& links = FightHumLinks();
  if (links.SkillPickerShown && links.SkillPickerShown()) return;
  TFighterField* field = FighterField();
  const int32_t savedX = ScreenX;
  const int32_t savedY = ScreenY;
  ScreenX = DrawX();
  ScreenY = DrawY();
  const TFighterField::TPoint head = field ? field->HeadPoint(FSlot) : TFighterField::TPoint{};
  const int32_t ax = head.X + FStepOffsetX;
  const int32_t ay = head.Y + FStepOffsetY;
  DrawHeadPanel(ax, ay);

  // Without a field the mouse cell is (-1, -1) and no building is reported, so the texts fall back
  // to the fighter's own values.
  const TFighterField::TPoint mouse = field ? field->MouseCell() : TFighterField::TPoint{-1, -1};
  const TFighterField::TBuildingOnCell building =
      field ? field->BuildingAt(mouse.X, mouse.Y) : TFighterField::TBuildingOnCell{};
  if (field) {
    const TFightHum* commanded = field->Fighter(field->CommandedFighter());
    // The screen point is the drawing point here, so the bar needs no shift.
    if (commanded && commanded->FSide == FSide && !building.Present) DrawSpBar(0, 0);
  }

  if (!IsKind23Npc()) DrawStatusFigure(ax - 33, ay - 92);

  // Building 122 is excepted: over it the fighter's own level and HP stay.
  const bool onBuilding = building.Present && !building.Destroyed && building.BuildingId != 122;
  const std::string level = StatusLevelText();
  // The start moves 8 pixels left per character, which lines the texts up on the right at ax - 25:
  // "LV:12" starts at ax - 65.
  if (!onBuilding && !level.empty()) Text12(ax - 8 * int32_t(level.size()) - 25, ay - 20, level);

  static constexpr const char* kClasses[] = {"Berserk", "Warrior", "Wizard", "Envoy"};
  static constexpr const char* kIcons[] = {"Icon_Berserker_3", "Icon_Defender_3",
                                           "Icon_Enchanter_3", "Icon_Speeder_3"};
  const int32_t job = GetAttribute(kJobAttribute);
  // The range check also guards both tables, as jobs 7 to 10 become indexes 0 to 3.
  if (job >= 7 && job <= 10) {
    const std::string text = kClasses[job - 7];
    const int32_t length = int32_t(text.size());
    // This text counts 6 pixels per character: "Wizard" starts at ax - 61 and its icon at ax - 81,
    // always 20 pixels to the left.
    Text12(ax - 6 * length - 25, ay - 30, text);
    const int32_t icon = FindPicture(kIcons[job - 7]);
    if (icon >= 0) PicDB->DrawToBuffer(icon, ax - 45 - 6 * length, ay - 34, FrameBuffer);
  }

  const std::string hp = onBuilding ? "Hp:" + std::to_string(building.MaxHp - building.Damage) +
                                          "/" + std::to_string(building.MaxHp)
                                    : StatusHpText();
  Text12(ax - 8 * int32_t(hp.size()) - 25, ay - 10, hp);
  ScreenX = savedX;
  ScreenY = savedY;
}

void TFightHum::DrawStatusFigure(int32_t x, int32_t y) {
  // The shared display figure when the program made one; a fighter alone
  // (tests, tools) draws through its own copy.
  if (!ScratchHuman && !FCopyFigure) FCopyFigure = std::make_unique<THuman>(-1);
  THuman& figure = ScratchHuman ? *ScratchHuman : *FCopyFigure;
  // The copy comes first, because the lines below replace parts of it with values for the panel.
  // The qualified name calls THuman's own Assign, with no virtual dispatch.
  figure.THuman::Assign(*this);
  figure.TargetId = -2;
  figure.Kind = Kind;
  if (Kind != 1 && Kind != 2) {
    // The first non-zero id wins, in this order. If the table has no record for it, the figure
    // keeps the look copied from the fighter.
    const uint32_t look = FLookNpcId ? FLookNpcId : FLookId ? FLookId : CharId;
    if (NpcTable && NpcTable->RecordOf(look).Data) figure.SetupFromNpcRecord(look);
  }
  // Set after the NPC setup, so the fighter's current frame set is the one drawn whatever the
  // setup chose.
  figure.FrameSet = FrameSet;
  figure.ScreenX = figure.PosX = x;
  figure.ScreenY = figure.PosY = y;
  figure::Draw(figure, 0, 1, 255, 0);
}
