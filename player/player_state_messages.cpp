#include "player/player_state_messages.h"

#include <string_view>

#include "data/calculator.h"
#include "data/skill_table.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/status_messages.h"

namespace {

constexpr const char* kOwnStateOwner = "player state";

// Attribute indexes of the own record's fields.
namespace own_idx {
constexpr int32_t AttrType = 24, Hp = 25, Sp = 26, Int = 27, Str = 28, Con = 29, Agi = 30, Job = 31,
                  Wis = 33, Level = 35, Exp = 36, Attr37 = 37, StatPoints = 38, ExpCurve = 39,
                  HpGrowth = 48, SpGrowth = 49, DefExtra = 51, MatkExtra = 52, MdefExtra = 53,
                  SpdExtra = 54, MaxHpExtra = 55, AtkExtra = 57, Lives = 65, Attr66 = 66,
                  Attr67 = 67, Attr68 = 68, Attr69 = 69, MaxHp = 205, MaxSp = 206, MaxHpBonus = 207,
                  MaxSpBonus = 208, AtkBonus = 210, DefBonus = 211, SpdBonus = 214, MatkBonus = 215;
}  // namespace own_idx

constexpr uint16_t kMaxSkillKey = 500;

// Fields read whole or not at all: a record cut inside a field ends the
// handler with the fields before it stored.
uint8_t OwnU8(net::Reader& r) {
  r.need(1);
  return r.u8();
}
uint16_t OwnU16(net::Reader& r) {
  r.need(2);
  return r.u16();
}
uint32_t OwnU32(net::Reader& r) {
  r.need(4);
  return r.u32();
}

// The skill key (1..500) of a skill id; an id the table lacks or a key out
// of range is a range error, never an index.
uint16_t OwnSkillKey(uint16_t skillId) {
  if (!SkillTable || SkillTable->IndexOf(skillId) == 0) throw net::RangeError("unknown skill");
  const uint16_t key = SkillTable->GetKey(skillId);
  if (key < 1 || key > kMaxSkillKey) throw net::RangeError("skill key out of range");
  return key;
}

void RevOwnAttributesMessage(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& player = *LocalPlayer;
  player.RecvOwnAttributes(payload);
  links::Call(OwnAttributeLinks().SetElementIcon,
              uint8_t(player.StoredAttribute(own_idx::AttrType)));
  links::Call(StatusLinks().SetExtraButtonShown, true);
  player.InputBarBattleByte = 0;
}

void IgnoreOwnStateMessage(std::string_view) {}

}  // namespace

void TPlayer::RecvOwnAttributes(std::string_view payload) {
  using namespace own_idx;
  net::Reader r(payload);
  StoreAttribute(AttrType, OwnU8(r));
  for (const int32_t index : {Hp, Sp, Str, Con, Int, Wis, Agi})
    StoreAttribute(index, OwnU16(r));
  // Replaced by the level of the EXP once the whole record has been read.
  StoreAttribute(Level, OwnU8(r));
  StoreAttribute(Exp, int32_t(OwnU32(r)));
  for (const int32_t index : {Attr37, StatPoints, MaxHp, MaxSp})
    StoreAttribute(index, OwnU16(r));
  for (const int32_t index : {AtkBonus, DefBonus, MatkBonus, SpdBonus, MaxHpBonus, MaxSpBonus})
    StoreAttribute(index, int32_t(OwnU32(r)));
  StoreAttribute(Attr68, OwnU8(r));
  StoreAttribute(Attr67, OwnU8(r));
  StoreAttribute(Attr66, OwnU16(r));
  StoreAttribute(Lives, OwnU8(r));
  StoreAttribute(Attr69, int32_t(OwnU32(r)));
  GuildId = OwnU32(r);
  EnsignIndex = links::Ask(OwnAttributeLinks().IndexOfEnsign, -1, GuildId);
  InputBarBattleByte = 0;

  // Only the count's low byte counts: at most 255 entries.
  const int32_t entries = OwnU16(r) & 0xFF;
  for (int32_t k = 0; k < entries; ++k) {
    r.need(7);
    const uint16_t key = OwnSkillKey(r.u16());
    SkillGrades[key] = r.u8();
    SkillExps[key] = int32_t(r.u32());
  }

  StoreAttribute(HpGrowth, OwnU16(r));
  StoreAttribute(SpGrowth, OwnU16(r));
  StoreAttribute(ExpCurve, OwnU8(r));
  StoreAttribute(Job, OwnU8(r));
  Potential = OwnU8(r);
  StateWord = OwnU16(r);
  StoredSilver = OwnU32(r);
  ExpShare = OwnU16(r);
  StateByte = OwnU8(r);

  for (const int32_t index : {AtkExtra, DefExtra, MatkExtra, MdefExtra, SpdExtra, MaxHpExtra})
    StoreAttribute(index, 0);
  const TCalculator calc = Calculator ? *Calculator : TCalculator();
  const int32_t level =
      calc.LevelOfExp(GetUnsignedAttribute(Exp), uint8_t(StoredAttribute(ExpCurve)), 1);
  if (level > 255) throw net::RangeError("level above 255");
  StoreAttribute(Level, level);
}

TOwnAttributeLinks& OwnAttributeLinks() {
  static TOwnAttributeLinks links;
  return links;
}

void RegisterPlayerStateMessages(net::Dispatcher& handlers) {
  handlers.on(5, 0, IgnoreOwnStateMessage, kOwnStateOwner);
  handlers.on(5, 3, RevOwnAttributesMessage, kOwnStateOwner);
}
