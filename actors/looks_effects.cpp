/*
 * Answers questions of look from table lookups and runs the light effects tied to a character. The
 * first half is computed from the figure, its worn items and its NPC record, and keeps no state.
 * The god feather and the guild bonus light keep their progress in the player object instead: a
 * start call or a counter value arms them, and the draw call made each frame advances the light
 * and switches it off.
 */
#include "actors/looks_effects.h"

#include <algorithm>
#include <array>
#include <utility>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/light.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kStatCap = 590;

uint16_t Displayed(const TEquip& e) {
  return e.LookItemId != 0 ? e.LookItemId : e.ItemId;
}

}  // namespace

// Names of static storage: the figure asks every frame, twice.
std::string_view WeaponEffectName(const THuman& h) {
  static constexpr std::pair<uint16_t, const char*> kEffects[] = {
      {23'216, "S10900"}, {23'218, "S10253"}, {23'219, "S10901"}, {23'220, "S10902"},
      {23'226, "S10904"}, {23'227, "S10905"}, {23'228, "S10906"}, {23'229, "S10907"},
      {23'239, "S10910"}, {23'240, "S10911"}, {23'241, "S10912"}, {23'242, "S10913"},
      {23'245, "S10916"}, {23'252, "S10920"}, {23'253, "S10922"}, {23'265, "S10927"},
  };
  const uint16_t weapon = Displayed(h.EquipLooks[4]);
  // Slot 6 counts only when slot 4 has no entry here, so a listed weapon wins over item 25270.
  for (const auto& [item, effect] : kEffects)
    if (item == weapon) return effect;
  if (Displayed(h.EquipLooks[6]) == 25'270) return "S10703";
  return {};
}

uint16_t SpecialNpcFigure(uint8_t type, uint8_t variant) {
  // Type 3 variant 2 gives 9063 and type 4 variant 0 gives 9066. Type 4 variant 5 breaks the run:
  // its figure is 9085, not 9071.
  if (type == 3 && variant >= 1 && variant <= 4) return uint16_t(9'061 + variant);
  if (type == 4 && variant <= 4) return uint16_t(9'066 + variant);
  if (type == 4 && variant == 5) return 9'085;
  return 9'061;
}

uint16_t SpecialNpcFigure(const THuman& h) {
  return SpecialNpcFigure(h.BodyType, h.LookVariant);
}

void SetNpcStatsForLevel(THuman& h, int32_t level) {
  if (h.CharId > 65'535 || level == 0 || !NpcTable) return;
  if (h.Kind == 1 || h.Kind == 2 || h.Kind == 4 || h.Kind == 24) return;
  const tables::RecordView npc = NpcTable->RecordOf(h.CharId);
  if (h.CharId == 0 || NpcTable->IndexOf(h.CharId) == 0) return;
  namespace nf = tables::npc_field;
  // STR, INT, WIS, AGI, CON.
  const std::array<int32_t, 5> growth = {npc.U16(nf::Str), npc.U16(nf::Int), npc.U16(nf::Wis),
                                         npc.U16(nf::Agi), npc.U16(nf::Con)};
  int32_t total = 0;
  for (int32_t g : growth)
    total += g;
  const int32_t points = (level - int32_t(npc.U8(nf::Byte37))) * 3 + total;
  // No growth would divide by zero and a level far below the base level
  // would give negative stats: both leave the stats alone.
  if (total == 0 || points <= 0) return;
  std::array<int32_t, 5> stat{};
  int32_t sum = 0;
  size_t largest = 0;
  for (size_t i = 0; i < stat.size(); ++i) {
    // The share is a whole percentage, so both divisions round down and points can be left over.
    // Growth 1, 1, 1, 0, 0 at ten levels above the base gives 33 points and shares of 33 %, so
    // three stats of 10 and 3 points over.
    const int32_t share = growth[i] * 100 / total;
    stat[i] = std::min(share * points / 100, kStatCap);
    sum += stat[i];
    if (stat[i] >= stat[largest]) largest = i;
  }
  // The leftover goes to the largest stat, the last one on a tie: in the example WIS becomes 13.
  // If that would pass the cap, the whole leftover is dropped.
  if (sum < points && stat[largest] + (points - sum) <= kStatCap) stat[largest] += points - sum;
  // Attribute numbers in the same order as growth; the two lists must stay parallel.
  static constexpr std::array<int32_t, 5> kAttributes = {28, 27, 33, 30, 29};
  for (size_t i = 0; i < stat.size(); ++i)
    h.StoreAttribute(kAttributes[i], stat[i]);
}

int32_t SoldierLevel(int32_t kind, int32_t level) {
  switch (kind) {
    case 1:
      // Never below 1: levels 5 and 6 both give 1.
      return level <= 5 ? 1 : level - 5;
    case 3:
      return level >= 95 ? 100 : level + 5;
    case 4:
      return 20;
    case 5:
      return 25;
    default:
      return level;
  }
}

namespace {

constexpr const char* kFeatherLight = "S10105";
constexpr uint8_t kFeatherFrames = 10;
constexpr uint32_t kFeatherMs = 10'000;
constexpr uint8_t kGuildLightFrames = 15;

}  // namespace

bool DrawNpcBattleShadow(const THuman& h, int32_t picture) {
  constexpr uint8_t kBattleShadowFigure = 3;
  if (LocalBattleState() == 0 || !NpcTable || h.CharId > 0xFFFF) return false;
  if (NpcTable->GetByte109(uint16_t(h.CharId)) != kBattleShadowFigure) return false;
  // Without a picture nothing is drawn, yet the answer stays true and the figure still goes
  // without another shadow.
  if (PicDB && picture >= 0)
    PicDB->DrawAlpha(picture, h.ScreenX - PicDB->PicWidth(picture) / 2,
                     h.ScreenY - PicDB->PicHeight(picture) / 2, 100);
  return true;
}

void StartGodFeather(TBasePlayer& p) {
  if (!p.GodFeather) return;
  p.FeatherShown = 1;
  // Start tick and duration; starting again while the feather runs begins a new ten seconds.
  p.FeatherTimes = {GetTickCount(), kFeatherMs};
  p.GodFeather->Play(kFeatherLight, kFeatherFrames, 1, 100);
}

void DrawGodFeather(TBasePlayer& p) {
  if (p.FeatherShown == 0 || !p.GodFeather) return;
  TMLight& light = *p.GodFeather;
  light.Draw(p.ScreenX + 5, p.ScreenY + 20);
  // Loops the ten frames, since the end is set by the clock and not by the animation.
  if (light.CurrentFrame >= kFeatherFrames) light.Rewind();
  // Unsigned difference: the tick count may wrap while the feather runs.
  if (GetTickCount() - p.FeatherTimes[0] >= p.FeatherTimes[1]) {
    p.FeatherShown = 0;
    p.FeatherActive = 0;
  }
}

void DrawGuildBonusLight(TBasePlayer& p) {
  if ((p.Kind != 1 && p.Kind != 2) || !p.ExtraLight) return;
  if (ViewModeActive()) return;
  const uint8_t battle = LocalBattleState();
  // State 4 is let through like no battle. These early returns leave the counter alone, so a
  // waiting light plays later.
  if (battle != 0 && battle != 4) return;
  TMLight& light = *p.ExtraLight;
  // 3 asks for a start and becomes 2 at once; each finished run then takes one off, 2 to 1 to 0.
  if (p.ExtraLightFlag == 3) {
    light.Play(kFeatherLight, kGuildLightFrames, 1, 65);
    p.ExtraLightFlag = 2;
  }
  if (p.ExtraLightFlag == 0) return;
  light.Draw(p.ScreenX, p.ScreenY + 25);
  if (light.IsFinished()) {
    light.Rewind();
    --p.ExtraLightFlag;
  }
}
