/*
 * Small lookups and wrappers that the figure drawing leans on, turning ids, item numbers and
 * picture numbers into records, set names and actors. Drawing runs through RoleDrawer, so an
 * installed replacement sees these draws too. Table lookups treat index 0 as no record and answer
 * with an empty view, so callers test the result instead of catching an error.
 */
#include "actors/figure_common.h"

#include "actors/equip_looks_rules.h"
#include "data/companion_rules.h"

#include <charconv>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "platform/arith_errors.h"

namespace figure::detail {

std::string_view Member(int32_t picture, std::string_view family) {
  const std::string_view member = RoleDrawer().SelectRoleShowPart(picture, family);
  return member.empty() ? family : member;
}

std::string_view MemberOrNone(int32_t picture, std::string_view family) {
  return RoleDrawer().SelectRoleShowPart(picture, family);
}

bool Role(THuman& actor, std::string_view set, int32_t picture, uint8_t frameSet,
          const TDrawParams& p, int32_t dx, int32_t dy) {
  // An empty result of MemberOrNone can be passed straight in and simply draws nothing.
  if (set.empty()) return false;
  // FrameCount and FrameIndex go by reference, so the drawer can advance the actor's own
  // animation.
  return RoleDrawer().DrawRole(set, picture, frameSet, actor.FrameCount, actor.FrameIndex, actor,
                               p.Hit, p.Selector, p.Blend, p.Alpha, p.Tint, dx, dy);
}

uint16_t NpcIndex(uint32_t id) {
  if (!NpcTable) return 0;
  const uint16_t index = NpcTable->IndexOf(id);
  // Index 5000 still passes; 5001 throws.
  if (index > 5000) throw ERangeError();
  return index;
}

tables::RecordView NpcRecord(uint32_t id) {
  const uint16_t index = NpcIndex(id);
  if (index == 0) return {};
  return NpcTable->Record(index);
}

uint8_t NpcClass(uint32_t id) {
  // The class word is read only after the id test; a word of 4000 to 4999 gives 4.
  return ::IsNpcClass4000(id) ? uint8_t(NpcClassWord(id) / 1000) : 0;
}

bool IsNpcClass4000(uint32_t id) {
  // The leading :: matters: without it the function would call itself without end.
  return ::IsNpcClass4000(id);
}

tables::RecordView ItemRecord(uint16_t item) {
  if (!ItemTable || item == 0) return {};
  const uint16_t index = ItemTable->IndexOf(item);
  if (index == 0) return {};
  return ItemTable->Record(index);
}

uint16_t ItemLookWord(uint16_t item, uint8_t bodyType) {
  return ::ItemLookWord(item, bodyType);
}

bool IsSpecialCompanionForm(const THuman& actor) {
  // The form flag is set by the pets layer; no actor carries one until then.
  const uint8_t formFlag = 0;
  const bool player = dynamic_cast<const TBasePlayer*>(&actor) != nullptr;
  return ::IsSpecialCompanionForm(player, actor.Kind, actor.CharId, formFlag,
                                  actor.CostumeLooks[12].ItemId);
}

uint32_t LocalId() {
  const THuman* local = LocalHuman();
  return local ? local->CharId : 0;
}

bool IsLocal(const THuman& actor) {
  const THuman* local = LocalHuman();
  // A second object with the local player's CharId counts as local too.
  return local && (local == &actor || local->CharId == actor.CharId);
}

TBasePlayer* OwnerById(uint32_t id) {
  TBasePlayer* local = LocalActor();
  if (local && local->CharId == id) return local;
  return PlayerInSlot(PlayerSlotById(id));
}

int64_t PictureNumber(int32_t index) {
  const std::string name = FigurePictures().PicName(index);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole name must be a number: "123" gives 123, while "12a" stops early and an empty name
  // fails, both giving 0.
  if (error != std::errc() || end != name.data() + name.size()) return 0;
  return value;
}

uint16_t LocalMapNo() {
  return LocalMapNumber();
}

bool LocalInBattle() {
  return LocalBattleState() != 0;
}

ScreenPointKeeper::ScreenPointKeeper(THuman& actor)
    : actor_(actor), x_(actor.ScreenX), y_(actor.ScreenY) {}

ScreenPointKeeper::~ScreenPointKeeper() {
  actor_.ScreenX = x_;
  actor_.ScreenY = y_;
}

}  // namespace figure::detail
