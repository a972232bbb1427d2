#include "features/guild/guild_manage.h"

#include <algorithm>

#include "features/guild/guild_members.h"
#include "gui/boxes/talk_msg_form.h"

TWk_OrganManage* OrganManage = nullptr;
TBrManage* BrManage = nullptr;
TCastleManage* CastleManage = nullptr;

const TEnsignRecord* TWk_OrganManage::EnsignAt(int64_t Index) const {
  if (Index < 0 || Index >= int64_t(Ensigns.size())) return nullptr;
  return &Ensigns[size_t(Index)];
}

bool TWk_OrganManage::HasEnsign(int64_t Index) const {
  const TEnsignRecord* record = EnsignAt(Index);
  if (!record) return false;
  return std::any_of(record->Pixels.begin(), record->Pixels.end(),
                     [](uint8_t b) { return b != 0xFF; });
}

int32_t TWk_OrganManage::IndexOfEnsign(uint32_t GuildId) const {
  for (size_t i = 0; i < Ensigns.size(); ++i)
    if (Ensigns[i].GuildId == GuildId) return int32_t(i);
  return -1;
}

bool TWk_OrganManage::QueueMissingEnsign(uint32_t GuildId) {
  if (std::find(MissingEnsigns.begin(), MissingEnsigns.end(), GuildId) != MissingEnsigns.end())
    return false;
  MissingEnsigns.push_back(GuildId);
  return true;
}

bool TWk_OrganManage::AddEnsignRecord(const std::vector<uint8_t>& Bytes) {
  if (Bytes.size() < 4 + size_t(kEnsignBytes)) return false;
  TEnsignRecord record;
  record.GuildId = uint32_t(Bytes[0]) | uint32_t(Bytes[1]) << 8 | uint32_t(Bytes[2]) << 16 |
                   uint32_t(Bytes[3]) << 24;
  std::copy_n(Bytes.begin() + 4, kEnsignBytes, record.Pixels.begin());
  Ensigns.push_back(record);
  return true;
}

uint8_t TWk_OrganManage::MemberIndexOf(uint32_t Id) const {
  if (Id == 0) return 0;
  const int32_t count = GuildMemberSlotsInUse();
  for (int32_t slot = 1; slot <= count; ++slot)
    if (GuildMembers[size_t(slot)].Id == Id) return uint8_t(slot);
  return 0;
}

uint8_t TWk_OrganManage::OwnMemberIndex(uint32_t OwnId) {
  if (OwnIndex >= 1 && OwnIndex <= kGuildMemberSlots && OwnId != 0 &&
      GuildMembers[OwnIndex].Id == OwnId)
    return OwnIndex;
  OwnIndex = MemberIndexOf(OwnId);
  return OwnIndex;
}

int32_t TWk_OrganManage::MemberNumber() const {
  return GuildMemberCount + ViceCount - 4;
}

bool IsBattleRoyaleFoe(uint32_t PlayerId) {
  return BrManage && BrManage->IsFoe(PlayerId);
}

bool IsCastleWarEnemy(uint32_t PlayerId) {
  return CastleManage && CastleManage->IsWarEnemy(PlayerId);
}

bool IsGuildFoe(uint32_t PlayerId) {
  return IsBattleRoyaleFoe(PlayerId) || IsCastleWarEnemy(PlayerId);
}

bool TCastleManage::IsCastleBanScene(uint16_t Map) {
  return Map == 10065 || Map == 10066 || Map == 10068;
}

bool TCastleManage::CheckTradeBan(uint16_t Map) {
  if (!IsCastleBanScene(Map)) return false;
  ShowTimedMessage("Can't trade here", 2000);
  return true;
}

bool TCastleManage::CheckStallBan(uint16_t Map) {
  if (!IsCastleBanScene(Map)) return false;
  ShowTimedMessage("Stalls not allowed", 2000);
  return true;
}
