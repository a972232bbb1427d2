// Any actor taking the look of an NPC record: pets, partners, display
// figures, battle copies and the map NPCs.
#include <algorithm>
#include <string>
#include <string_view>

#include "actors/human.h"
#include "actors/map_npc.h"
#include "actors/pattern.h"
#include "actors/role_show.h"
#include "data/actor_kinds.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"

namespace {

namespace nf = tables::npc_field;

constexpr uint16_t kNpcByte93 = 93;
constexpr uint16_t kNpcWord90 = 90;
constexpr uint16_t kNpcWord118 = 118;
constexpr uint16_t kNpcLook4 = 30;
// The frame set whose frames stand for the battle figure.
constexpr uint8_t kBattleFrameSet = 40;
constexpr uint16_t kDefaultCostume = 19014;

// Body words whose figures carry a rider at a fixed height.
constexpr uint16_t kTallRideBodies[] = {2071, 2128, 2133, 2210, 2213, 2215, 7129, 7394};

// The castle statues and defences.
bool IsCastleStatue(uint32_t id) {
  return id >= 12083 && id <= 12085;
}
bool IsCastleDefence(uint32_t id) {
  return id >= 20158 && id <= 20160;
}
bool IsCastleDefenceAB(uint32_t id) {
  return id == 20158 || id == 20160;
}

// Whether a body word lies in a role set's range [first picture, below). A
// set that is missing or serves ids modulo 1000 (first picture 0, as when
// its expansion is absent) has no range: otherwise every word below the
// bound would keep its full value as the body picture.
bool InRoleSet(uint16_t word, std::string_view set, int32_t below) {
  const Trole_show* s = RoleShowSet(set);
  const int32_t first = s ? s->IdBase : 0;
  return first > 0 && word >= first && word < below;
}

uint16_t BodyPictureOf(uint16_t word) {
  uint16_t body = word % 1000;
  if (InRoleSet(word, "003", 3500)) body = word % 3400;
  if (InRoleSet(word, "003j", 3999)) body = word % 3980;
  if (InRoleSet(word, "003_d01", 3600)) body = word % 3491;
  if (word == 3484) body = 0;
  return body;
}

uint16_t Clamp16(int64_t v) {
  return uint16_t(std::clamp<int64_t>(v, 0, 65535));
}

uint16_t HeadOffsetOf(const tables::RecordView& record, uint32_t npcId,
                      const TRoleFrameMetrics& m) {
  const uint8_t byte56 = record.U8(nf::Byte56);
  const uint8_t byte93 = record.U8(kNpcByte93);
  if (byte56 == 1) return Clamp16(2 * int64_t(m.WidthMetric));
  if (byte56 != 0) return 0;
  if (byte93 == 0) return Clamp16(106 - int64_t(m.TopRows));
  if (byte93 != 1) return 0;
  uint16_t h = Clamp16(166 - int64_t(m.TopRows));
  if (IsCastleStatue(npcId) || IsCastleDefence(npcId)) h = 146;
  if (IsCastleDefenceAB(npcId))
    h = 96;
  else if (IsCastleDefence(npcId))
    h = 126;
  return h;
}

// Expansion messages for an id the table lacks: one text a scene at most,
// for the oldest expansion that is missing.
void ReportMissingExpansion() {
  TMapNpcLinks& links = MapNpcLinks();
  const auto& installed = links.ExpansionInstalled;
  const auto show = [&](size_t index) {
    if (TimedMsgBox)
      TimedMsgBox->ShowMessage(links.ExpansionNames[index] + " expansion not installed!", 3000,
                               false, false);
    ExpansionMessageShown = true;
  };
  if (!installed[0] && !installed[1] && !installed[2] && !ExpansionMessageShown) show(0);
  if (!installed[1] && !installed[2] && !ExpansionMessageShown) show(1);
  if (!installed[2] && !ExpansionMessageShown) show(2);
  if (!installed[3]) ExpansionMessageShown = true;
}

}  // namespace

uint16_t NpcHeadOffset(uint32_t npcId) {
  const uint16_t index = NpcTable ? NpcTable->IndexOf(npcId) : 0;
  const tables::RecordView record = index != 0 ? NpcTable->Record(index) : tables::RecordView{};
  if (record.Empty()) return 0;
  const uint16_t body = record.U16(nf::Figure);
  Trole_show* family = RoleShowSet("001");
  Trole_show* set = SelectRoleShowPart(body, family);
  if (!set) set = family;
  TRoleFrameMetrics m;
  if (body == 0 || !LoadRoleFrameMetrics(set, body, 0, m)) return 0;
  return HeadOffsetOf(record, npcId, m);
}

void THuman::SetupFromNpcRecord(uint32_t npcId) {
  const uint16_t index = NpcTable ? NpcTable->IndexOf(npcId) : 0;
  const tables::RecordView record = index != 0 ? NpcTable->Record(index) : tables::RecordView{};
  if (record.Empty()) {
    ReportMissingExpansion();
    return;
  }
  LookReady = 1;
  CharId = record.U16(nf::Id);
  NpcRecordIndex = index;
  // The name field holds 10 bytes; a longer length byte would run into the
  // following fields.
  Name = record.Str(nf::Name, nf::NameCapacity);
  NpcType = record.U8(nf::Kind);
  HeadPicture = int16_t(record.U16(nf::SmallFigure) % 1000);
  LookVariant = 0;

  const uint16_t body = record.U16(nf::Figure);
  BodyPicture = BodyPictureOf(body);
  StoreAttribute(attr::kType, record.U8(nf::AttributeType));
  NpcWord118 = int16_t(record.U16(kNpcWord118));
  PattDigits.fill(4);
  NpcWord90 = record.U16(kNpcWord90);

  Trole_show* family = RoleShowSet("001");
  Trole_show* set = SelectRoleShowPart(body, family);
  if (!set) set = family;
  Lift = 0;
  RideHeight = 0;
  HeadOffset = 0;
  BattleHeadOffset = 0;
  TRoleFrameMetrics m;
  if (body != 0 && LoadRoleFrameMetrics(set, body, 0, m)) {
    // The figure's height counts its whole frame box down to the ground
    // line 32 rows above the box's bottom, as the rider's place on a mount
    // does: a name over a rider rises as far as the rider.
    RideHeight = Clamp16(int64_t(m.CanvasHeight) - m.TopRows - 32);
    if (std::find(std::begin(kTallRideBodies), std::end(kTallRideBodies), body) !=
        std::end(kTallRideBodies))
      RideHeight = 150;
    HeadOffset = HeadOffsetOf(record, npcId, m);
    TRoleFrameMetrics battle;
    if (LoadRoleFrameMetrics(set, body, kBattleFrameSet, battle))
      BattleHeadOffset = HeadOffsetOf(record, npcId, battle);
  }

  if (!actor_kind::IsPlayer(Kind) && !actor_kind::IsCompanion(Kind)) EquipFromNpcTables(npcId);

  const uint16_t looks[] = {nf::Look1, nf::Look2, nf::Look3, kNpcLook4};
  for (int32_t part = 1; part <= 4; ++part)
    SeparatePatt(PattDigits, record.I32(looks[part - 1]), part, 255);
}

void THuman::EquipFromNpcTables(uint32_t npcId) {
  const uint16_t index = NpcTable ? NpcTable->IndexOf(npcId) : 0;
  const int32_t setWord = index != 0 ? NpcTable->Record(index).I32(nf::CompanionRow) : 0;
  const uint8_t lookSet = setWord >= 0 && setWord < 256 ? uint8_t(setWord) : 0;
  const auto positionOf = [](uint16_t item) -> uint8_t {
    return ItemTable ? ItemTable->GetEquipPos(item) : 0;
  };

  if (const auto* gear = CompanionGearRow(lookSet)) {
    for (const uint16_t item : *gear) {
      const uint8_t pos = item != 0 ? positionOf(item) : 0;
      if (pos < 1 || pos > 6) continue;
      EquipLooks[pos].ItemId = item;
      EquipLooks[pos].LookItemId = 0;
    }
  }

  if (const auto* costumes = SpecialCostumeRow(npcId)) {
    for (const uint16_t item : *costumes) {
      if (item == 0) continue;
      const uint8_t pos = positionOf(item);
      if (pos >= 11 && pos <= 16) {
        CostumeLooks[size_t(pos - 10)].ItemId = item;
      } else if (pos == 18) {
        CostumeLooks[12].ItemId = item;
      } else if (pos == 17) {
        for (size_t slot = 0; slot <= 11; ++slot) {
          if (CostumeLooks[slot].ItemId != 0) continue;
          CostumeLooks[slot].ItemId = item;
          break;
        }
      }
    }
  }

  if (lookSet != 0 && CostumeLooks[12].ItemId == 0) CostumeLooks[12].ItemId = kDefaultCostume;
}
