// The head panel over the fighter whose status is shown: the framed figure
// window with its bars, effect icons, element and class, the small SP bar
// over the figure, and the face an NPC fighter shows there.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "actors/base_player.h"
#include "actors/pattern.h"
#include "battle/field/field_command.h"
#include "battle/field/field_fighters.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/fighters/fighter_field.h"
#include "battle/ui/battle_head_form.h"
#include "data/actor_kinds.h"
#include "data/companion_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "hud/main_status.h"
#include "platform/arith_errors.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_partners.h"
#include "text/chinese.h"
#include "world/world_players.h"

namespace {

// These are codes for GetAttribute. The bars pair 25 with its maximum 205, and 26 with 206.
constexpr int32_t kPanelHp = 25;
constexpr int32_t kPanelSp = 26;
constexpr int32_t kPanelElement = 24;
constexpr int32_t kPanelMaxHp = 205;
constexpr int32_t kPanelMaxSp = 206;
// "軍" (army), after the owner's name over a unit's panel.
constexpr const char* kPanelArmy = "\xAD\x78";
// Counts the two bytes of the army sign too, which leaves 19 - 2 = 17 for the owner's name.
constexpr size_t kPanelArmyNameBytes = 19;

// A picture the fighter already has wins over the named one. The result can still be negative, so
// callers test it before drawing.
int32_t PanelPicture(int32_t owned, const char* name) {
  if (owned >= 0 || !PicDB) return owned;
  return PicDB->IndexOfName(name);
}

uint16_t PanelPortraitOf(uint32_t npcId) {
  return NpcTable ? NpcTable->RecordOf(npcId).U16(tables::npc_field::Portrait) : 0;
}

// The look digits an NPC record gives a figure.
std::array<uint8_t, 45> PanelNpcLook(uint32_t npcId) {
  // A throwaway figure turns the record into digits, so the fighter itself is not touched. Without
  // a record the digits are those of a new figure.
  THuman scratch(-2);
  if (NpcTable && NpcTable->RecordOf(npcId).Data) scratch.SetupFromNpcRecord(npcId);
  return scratch.PattDigits;
}

// A pet's look: a companion wears the colours its owner chose for that
// companion.
std::array<uint8_t, 45> PanelPetLook(uint32_t npcId, uint32_t charId, uint32_t ownerId) {
  std::array<uint8_t, 45> digits = PanelNpcLook(npcId);
  const uint8_t companion = CompanionIndexOfId(charId);
  // A pet that is no companion keeps the plain NPC look. So does a companion whose owner is not
  // found among the world's players.
  if (companion == 0) return digits;
  if (LocalPlayer && ownerId == LocalPlayerBase()->CharId) {
    SeparatePetPatt(digits, int32_t(LocalPlayerPartners()->CompanionColours.at(companion)), 1, 255);
  } else if (const TWorldPlayer* owner =
                 WHumManage ? WHumManage->WorldPlayerById(ownerId) : nullptr) {
    SeparatePetPatt(digits, owner->CompanionColours.at(companion), 1, 255);
  }
  return digits;
}

// The owner's name as the world knows the player.
std::string PanelOwnerName(uint32_t ownerId) {
  if (LocalPlayer && ownerId == LocalPlayerBase()->CharId) return LocalPlayerBase()->Name;
  return WHumManage ? WHumManage->NameById(ownerId) : std::string();
}

// The name kept to whole characters within the byte count.
std::string PanelCutName(const std::string& name, size_t bytes) {
  // Bytes 0x81 to 0xFE start a two-byte character, which is kept or dropped as a whole. With a
  // limit of 17, nine such characters are cut to eight, 16 bytes. A lead byte at the very end of
  // the name counts as a single byte.
  size_t i = 0;
  while (i < name.size()) {
    const auto lead = uint8_t(name[i]);
    const size_t width = lead >= 0x81 && lead <= 0xFE && i + 1 < name.size() ? 2 : 1;
    if (i + width > bytes) break;
    i += width;
  }
  return name.substr(0, i);
}

// "<name>軍" centred over the head window.
void PanelArmyName(const std::string& owner) {
  if (!BattleHeadForm) return;
  const std::string text =
      PanelCutName(owner, kPanelArmyNameBytes - std::char_traits<char>::length(kPanelArmy)) +
      kPanelArmy;
  const THv_BattleHeadForm& form = *BattleHeadForm;
  // The text is centred at 8 pixels a byte: a 10-byte name plus the sign is 12 bytes, taken as 96
  // pixels.
  Tju_Chinese::DrawText(form.Left + (form.Width - 8 * int32_t(text.size())) / 2, form.Top - 8, 2,
                        0xFFFFFF, 0, 800, 16, text);
}

// A bar at (x, y): the rail, then the fill cut to value / max of its width.
// A maximum of 0 shows the rail only.
void PanelBar(int32_t rail, int32_t fill, int32_t x, int32_t y, int64_t value, int64_t max) {
  if (!PicDB) return;
  if (rail >= 0) PicDB->Draw(rail, x, y, true, KeyColor16);
  if (fill < 0 || max <= 0 || value <= 0) return;
  const int64_t width = PicDB->PicWidth(fill);
  // For a fill 60 pixels wide, 50 of 200 shows 60 * 50 / 200 = 15 pixels. A value above the
  // maximum is held to the full width, and one that comes to less than a pixel draws nothing.
  const auto shown = int32_t(std::min<int64_t>(width, width * value / max));
  if (shown > 0) PicDB->DrawRect(fill, x, y, Rect(0, 0, shown, PicDB->PicHeight(fill)), true, 0);
}

// One effect icon stretched into its 15 x 15 box; a missing or failing icon
// is left out.
void PanelIcon(int32_t picture, int32_t x, int32_t top, int32_t source) {
  if (picture < 0 || !PicDB) return;
  try {
    PicDB->StretchDraw(picture, Rect(x, top + 9, x + 15, top + 24), Rect(0, 0, source, source),
                       true, 0);
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("head panel icon: ") + e.what());
  }
}

}  // namespace

// Outside role 4 only the side relative to slot 1 counts: 1 for the same side, 2 for the other. In
// role 4 the absolute side decides, and a city battle swaps the two frames, so side 1 gets 4
// normally and 5 in a city battle.
int32_t TFightHum::HeadFrameKind(bool cityBattle, uint8_t localRole, bool onFirstSide,
                                 uint8_t side) {
  if (localRole != 4) return onFirstSide ? 1 : 2;
  if (cityBattle) return side == 1 ? 5 : 4;
  return side == 1 ? 4 : 5;
}

// Moves the one shared head window to this fighter and draws it there. The position has to be set
// first, since the bars, effects, icons and army name all take their places from the form.
void TFightHum::DrawHeadPanel(int32_t x, int32_t y) {
  const TFieldFighters* field = FightFieldFighters();
  const TFieldCommand* command = FightFieldCommand();
  if (!field || !command || !BattleHeadForm) return;
  const TFighterField* view = FighterField();
  if (!view || !view->GroundExists() || !view->GroundShown()) return;
  const TFightHumLinks& links = FightHumLinks();
  if (!links.SecondMapFrameShown || !links.SecondMapFrameShown()) return;

  THv_BattleHeadForm& form = *BattleHeadForm;
  form.Left = x - 50;
  // The commanded fighter, or one with FNoHighlight set, has its window 35 pixels higher.
  form.Top = (field->CommandedSlot == FSlot || FNoHighlight) ? y - 292 : y - 257;
  const uint8_t role = LocalPlayer ? LocalPlayerBase()->BattleState : 0;
  const TFightHum* first = field->Fighter(1);
  int32_t f = HeadFrameKind(command->IsCityBattle(), role, first && first->FSide == FSide, FSide);

  if (Kind == 4 || Kind == 24 || Kind == 32) {
    const bool ownerLocal = LocalPlayer && FOwnerId == LocalPlayerBase()->CharId;
    // A unit that is not the local player's changes frame 1 to 4 and 2 to 5; the frames of role 4
    // stay as they are. A role of 0 then overrides either with 4.
    if (!ownerLocal) f = f == 1 ? 4 : f == 2 ? 5 : f;
    if (role == 0) f = 4;
    const uint32_t npc = FLookId != 0 ? FLookId : CharId;
    const uint16_t portrait = PanelPortraitOf(npc);
    // Without a portrait the whole panel is left out, bars and effects included.
    if (portrait == 0) return;
    form.SetFigure(portrait, f, false, PanelPetLook(npc, CharId, FOwnerId), Name);
    form.DrawFigure(false);
    DrawPanelBars();
    DrawPanelEffects();
    // The owner's army name is drawn in frames 4 and 5, except over the local player's own units
    // while their role is not 0.
    if ((f == 4 || f == 5) && !(ownerLocal && role != 0)) {
      const std::string owner = PanelOwnerName(FOwnerId);
      if (!owner.empty()) PanelArmyName(owner);
    }
    // Units end here, so they get neither an element nor a class icon.
    return;
  }

  // An NPC that is not ready for its turn shows the face ChooseNpcFace stored. A picture of 0, or
  // a figure the form does not accept, leaves out the figure, bars and effects.
  if (Kind != 1 && Kind != 2 && !field->IsFighterTurnReady(FighterIndex)) {
    if (FNpcFacePic != 0 &&
        form.SetFigure(FNpcFacePic, f, false, PanelNpcLook(FLookId ? FLookId : CharId), Name)) {
      form.DrawFigure(false);
      DrawPanelBars();
      DrawPanelEffects();
    }
  } else {
    if (role == 0) f = 4;
    // The face number is a base for the body plus the variant: body 3 with variant 2 gives 4603,
    // body 4 gives 5603.
    const int32_t face = BodyType == 3   ? 4601 + LookVariant
                         : BodyType == 4 ? 5601 + LookVariant
                                         : 0;
    // Another body has no face: drawing would show the last figure set.
    if (face > 0) {
      form.SetFigure(face, f, true, PattDigits, Name);
      form.DrawFigure(false);
      DrawPanelBars();
      DrawPanelEffects();
      if ((f == 4 || f == 5) && role == 4) PanelArmyName(Name);
    }
  }
  DrawElementIcon(GetAttribute(kPanelElement));
  DrawClassIcon(GetAttribute(kJobAttribute));
}

void TFightHum::DrawPanelBars() {
  if (!BattleHeadForm) return;
  const int32_t left = BattleHeadForm->Left;
  const int32_t top = BattleHeadForm->Top;
  const int32_t rail = PanelPicture(HpRailPicture, "icon_rail2");
  // The HP and SP bars share the fallback rail, and SP sits 5 pixels below HP.
  PanelBar(rail, PanelPicture(HpBarPicture, "icon_HP2"), left + 62, top + 109,
           GetAttribute(kPanelHp), GetAttribute(kPanelMaxHp));
  PanelBar(PanelPicture(SpRailPicture, "icon_rail2"), PanelPicture(SpBarPicture, "icon_SP2"),
           left + 62, top + 114, GetAttribute(kPanelSp), GetAttribute(kPanelMaxSp));
  if (MainStatus) MainStatus->DrawLevelDigits(*this, TPoint{left + 5, top + 107}, false);
}

void TFightHum::DrawPanelEffects() {
  if (!BattleHeadForm || !PicDB) return;
  const int32_t left = BattleHeadForm->Left;
  const int32_t top = BattleHeadForm->Top;
  // Counts the icons that push the marked ones to the left: 1 for the resurrection limit and 1 for
  // each mark that is set. It must be complete before the next loop uses it.
  int32_t n = 0;
  if (FResurrectLimit) {
    n = 1;
    PanelIcon(PicDB->IndexOfName("Icon_DieOverTime"), left + 3 + n, top, 32);
  }
  for (const uint16_t id : FShownEffects.Marked)
    if (id != 0) ++n;
  int32_t k = 0;
  for (const uint16_t id : FShownEffects.Marked) {
    // Advances for empty entries too, so a gap among the marks stays a gap on the screen.
    ++k;
    if (id != 0) PanelIcon(MarkIconPicture(id), left + 118 - (k + n - 1) * 15, top, 26);
  }
  const int32_t count = std::min<int32_t>(FShownEffects.Count, 5);
  // Up to two icons stand side by side, 15 pixels apart. More of them overlap to save room: three
  // give 2 * (15 / 3) - 1 = 9 pixels, and four or five both give 5 because the division drops the
  // remainder.
  const int32_t step = count <= 2 ? 15 : 2 * (15 / count) - 1;
  for (int32_t i = 1; i <= count; ++i) {
    // Ids is read from entry 1, while the position counts from 0.
    const uint16_t id = FShownEffects.Ids[size_t(i)];
    if (id != 0) PanelIcon(MarkIconPicture(id), left + 3 + (i - 1) * step, top, 26);
  }
}

void TFightHum::DrawElementIcon(int32_t element) {
  if (element == 0 || !BattleHeadForm || !PicDB) return;
  const int32_t picture = PicDB->IndexOfName("Icon_Element_" + std::to_string(element) + "_1");
  if (picture >= 0)
    PicDB->Draw(picture, BattleHeadForm->Left + 5, BattleHeadForm->Top + 80, true, KeyColor16);
}

void TFightHum::DrawClassIcon(int32_t job) {
  static constexpr const char* kIcons[] = {"Icon_Berserker_1", "Icon_Defender_1",
                                           "Icon_Enchanter_1", "Icon_Speeder_1"};
  // The range check guards the table index below. The table's order is tied to the job numbers,
  // with entry 0 for job 7.
  if (job < 7 || job > 10 || !BattleHeadForm || !PicDB) return;
  const int32_t picture = PicDB->IndexOfName(kIcons[job - 7]);
  if (picture >= 0)
    PicDB->Draw(picture, BattleHeadForm->Left + 37, BattleHeadForm->Top + 77, true, KeyColor16);
}

// This bar follows the figure on the screen, not the head window. Its height allows for the lift
// and the head offset, then for a vehicle and for a few characters with a place of their own.
void TFightHum::DrawSpBar(int32_t dx, int32_t dy) {
  if (FAnimState == 9 || !PicDB) return;
  const int32_t x = ScreenX + dx;
  int32_t y = (Lifted ? ScreenY - LiftY : ScreenY) - HeadOffset - Lift + dy;
  if (VehicleState == 2) y += 40;
  // The ids are compared only for kinds other than 1 and 2, so a fighter of those kinds with the
  // same id is not shifted.
  if (Kind != 1 && Kind != 2) {
    if (CharId == 20297 || CharId == 20306) y += 150;
    if (CharId == 20332) y += 30;
    if (CharId == 20520) y += 80;
  }
  if (CharId == 12066 && actor_kind::IsCompanion(Kind) && NeedsPlaceholder()) y -= 20;
  const int32_t rail = PanelPicture(SpRailPicture, "icon_rail2");
  if (rail >= 0) PicDB->Draw(rail, x - 18, y + 4, true, KeyColor16);
  const int32_t fill = PanelPicture(SpBarPicture, "icon_SP2");
  const int32_t maxSp = GetAttribute(kPanelMaxSp);
  const int32_t sp = std::min(GetAttribute(kPanelSp), maxSp);
  // The 0.01 prevents a division by zero when the maximum is 0, and is too small to show
  // otherwise: 50 of 200 gives 9.9995, drawn as 10 of 40 pixels. As sp is capped at the maximum,
  // the fill never passes 40.
  const int32_t width = RoundEven(double(sp) * 40.0 / (double(maxSp) + 0.01));
  if (fill >= 0 && width > 0) PicDB->DrawRect(fill, x - 18, y + 4, Rect(0, 0, width, 4), true, 0);
}

void TFightHum::ChooseNpcFace() {
  // Cleared first, so every early return leaves the fighter without a face, which DrawHeadPanel
  // takes as nothing to draw.
  FNpcFacePic = 0;
  if (Kind == 1 || Kind == 2 || Kind == 4 || Kind == 24 || !NpcTable) return;
  if (NpcTable->IsKind23(CharId)) return;
  const uint8_t mode = NpcTable->GetDword132(CharId);
  if (mode > 5) return;
  switch (mode) {
    case 0: {
      const uint16_t portrait = PanelPortraitOf(CharId);
      if (portrait == 0) return;
      FNpcFacePic = portrait;
      const TFieldFighters* field = FightFieldFighters();
      const TFightHum* first = field ? field->Fighter(1) : nullptr;
      const bool firstSide = first && first->FSide == FSide;
      // The whole "or" is the condition: an NPC on the side of slot 1, or one of kind 2 on either
      // side, gets 1, and the others 2.
      FNpcFaceKind = firstSide || NpcTable->GetKind(uint16_t(CharId)) == 2 ? 1 : 2;
      return;
    }
    case 2:
      FNpcFacePic = PanelPortraitOf(CharId);
      FNpcFaceKind = 2;
      return;
    case 4:
    case 5:
      // The portrait of the look NPC comes first; without such an NPC a fixed picture is used.
      FNpcFacePic = FLookNpcId != 0 ? PanelPortraitOf(FLookNpcId) : 8053;
      FNpcFaceKind = 2;
      return;
    default:  // 1 and 3
      // The random pick happens here and not while drawing, so the face stays the same from frame
      // to frame until this method runs again.
      FNpcFacePic = FLookNpcId != 0 ? PanelPortraitOf(FLookNpcId) : 8065 + Random(20);
      FNpcFaceKind = 2;
      return;
  }
}
