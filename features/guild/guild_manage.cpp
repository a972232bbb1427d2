#include "features/guild/guild_manage.h"

#include <algorithm>

#include "gui/boxes/talk_msg_form.h"

TWk_OrganManage* OrganManage = nullptr;
TBrManage* BrManage = nullptr;
TCastleManage* CastleManage = nullptr;
TSummonMercenaryForm* SummonMercenaryForm = nullptr;
TOq_JoinWarForm* JoinWarForm = nullptr;

bool TSummonMercenaryForm::FindMercenary(int32_t Id, uint32_t& FoundId, uint8_t& FoundIndex) const {
  const size_t count = std::min(Mercenaries.size(), kMaxEntries);
  for (size_t i = 0; i < count; ++i)
    if (Mercenaries[i].Id == Id) {
      FoundId = Mercenaries[i].Id;
      FoundIndex = Mercenaries[i].Index;
      return true;
    }
  return false;
}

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

bool TWk_OrganManage::AddEnsignRecord(const std::vector<uint8_t>& Bytes) {
  if (Bytes.size() < 4 + size_t(kEnsignBytes)) return false;
  TEnsignRecord record;
  record.GuildId = uint32_t(Bytes[0]) | uint32_t(Bytes[1]) << 8 | uint32_t(Bytes[2]) << 16 |
                   uint32_t(Bytes[3]) << 24;
  std::copy_n(Bytes.begin() + 4, kEnsignBytes, record.Pixels.begin());
  Ensigns.push_back(record);
  return true;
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
