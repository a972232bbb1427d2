#include "features/guild/guild_records.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/social/friend_list.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/main_status.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {

constexpr std::string_view kOwner = "guild";
constexpr size_t kFirstVice = 2, kLastVice = 5;
constexpr int32_t kViceNoticeMs = 2'500;
// " ]" and, in Big5, "was appointed vice leader of the guild".
constexpr std::string_view kViceAppointed =
    " ]\xB3\x51\xA5\xF4\xA5\xCE\xAC\xB0\xB0\xC6\xB2\xD5\xC2\xB4\xAA\xF8";

uint32_t OwnPlayerId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

void RefreshShownMembers() {
  if (GuildPages) GuildPages->MembersChanged();
  if (FriendList) FriendList->GuildMemberJoined();
}

void RecvViceMessage(std::string_view Payload, bool Appointed) {
  if (!OrganManage) return;
  net::Reader in(Payload);
  in.need(4);
  const uint32_t id = in.u32();
  const bool changed =
      Appointed ? OrganManage->RecvViceAppointed(id) : OrganManage->RecvViceRemoved(id);
  if (!changed) return;
  RefreshShownMembers();
  if (id == OwnPlayerId() && MainStatus) MainStatus->SetGuildFlag(Appointed ? 1 : 0);
  if (!Appointed) return;
  const int32_t slot = OrganManage->MemberIndexOf(id);
  const std::string name = slot > 0 ? GuildMemberList[size_t(slot)].Name : std::string();
  ShowTimedMessage("[ " + name + std::string(kViceAppointed), kViceNoticeMs);
}

// A length byte and its text, which must be there whole.
std::string WholeText(net::Reader& in) {
  const uint8_t length = in.u8();
  in.need(length);
  return in.bytes(length);
}

// One slot of 39/9; RangeError when the body ends inside it.
TGuildMember ReadMember(net::Reader& in) {
  TGuildMember m;
  in.need(4);
  m.Id = in.u32();
  m.Name = WholeText(in);
  in.need(7 + 8);
  m.Level = in.u8();
  m.BodyType = in.u8();
  m.Job = in.u8();
  m.Element = in.u8();
  m.Sex = in.u8();
  m.Head = in.u8();
  m.Look2 = in.u8();
  m.LookCode1 = in.i32();
  m.LookCode2 = in.i32();
  m.Title = WholeText(in);
  in.need(7 + 1);
  for (size_t k = 1; k <= 7; ++k)
    m.Rights[k] = in.u8();
  m.MailWaiting = in.u8();
  return m;
}

}  // namespace

void TWk_OrganManage::RecvGuildInfo(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4);
  GuildId = in.u32();
  GuildName = WholeText(in);
  in.need(1 + 4 + 2 + 1 + 1 + 8 + 2);
  GuildLevel = in.u8();
  GuildPoints = in.u32();
  StrongholdId = in.u16();
  StrongholdState = StrongholdId != 0 ? 2 : 1;
  StrongholdFlag = in.u8();
  ViceCount = in.u8();
  DissolveDate = in.f64();
  const uint16_t length = in.u16();
  in.need(length);
  Notice = in.bytes(length);
}

void TWk_OrganManage::RecvMemberList(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t count = in.u8();
  int32_t slot = 1;
  for (; slot <= count; ++slot) {
    if (slot > kGuildMemberSlots) throw net::RangeError("guild member slot past the table");
    TGuildMember m = ReadMember(in);
    TGuildMember& at = GuildMemberList[size_t(slot)];
    // The same member keeps his online state and his group-mail tick.
    if (m.Id != 0 && m.Id == at.Id) {
      m.Presence = at.Presence;
      m.MailCheck = at.MailCheck;
    }
    at = std::move(m);
    GuildMemberCount = slot;
  }
  for (; slot <= kGuildMemberSlots; ++slot)
    GuildMemberList[size_t(slot)] = TGuildMember{};
  GuildMemberCount = count;
}

bool TWk_OrganManage::RecvViceAppointed(uint32_t Id) {
  if (Id == 0) return false;
  size_t place = 0;
  for (size_t k = kFirstVice; k <= kLastVice && place == 0; ++k)
    if (GuildMemberList[k].Id == 0) place = k;
  const size_t last = size_t(GuildMemberSlotsInUse());
  size_t from = 0;
  for (size_t i = kLastVice + 1; i <= last && from == 0; ++i)
    if (GuildMemberList[i].Id == Id) from = i;
  if (place == 0 || from == 0) return false;
  GuildMemberList[place] = GuildMemberList[from];
  for (size_t i = from; i < last; ++i)
    GuildMemberList[i] = GuildMemberList[i + 1];
  GuildMemberList[last] = TGuildMember{};
  if (GuildMemberCount > int32_t(kLastVice)) --GuildMemberCount;
  ++ViceCount;
  return true;
}

bool TWk_OrganManage::RecvViceRemoved(uint32_t Id) {
  if (Id == 0) return false;
  size_t vice = 0;
  for (size_t k = kFirstVice; k <= kLastVice && vice == 0; ++k)
    if (GuildMemberList[k].Id == Id) vice = k;
  if (vice == 0 || GuildMemberCount >= kGuildMemberSlots) return false;
  // Appended behind the ordinary members, who begin after the vice places.
  const int32_t appended = std::max<int32_t>(GuildMemberCount + 1, int32_t(kLastVice) + 1);
  GuildMemberList[size_t(appended)] = GuildMemberList[vice];
  GuildMemberCount = appended;
  const size_t lastVice = std::min<size_t>(kFirstVice + ViceCount, kLastVice + 1);
  for (size_t k = vice; k + 1 < lastVice && k < kLastVice; ++k)
    GuildMemberList[k] = GuildMemberList[k + 1];
  GuildMemberList[std::max(vice, lastVice - 1)] = TGuildMember{};
  if (ViceCount > 0) --ViceCount;
  return true;
}

void RecvGuildInfoRecord(std::string_view Payload) {
  if (!OrganManage) return;
  try {
    OrganManage->RecvGuildInfo(Payload);
  } catch (const net::RangeError&) {
    if (GuildPages) GuildPages->SetGuildNotice(OrganManage->Notice);
    throw;
  }
  if (GuildPages) GuildPages->SetGuildNotice(OrganManage->Notice);
  RefreshShownMembers();
}

namespace {

// [k 1..7][value u32]; another k is the protocol error.
void RecvStock(std::string_view Payload, std::array<int32_t, 8> TWk_OrganManage::*Stock) {
  net::Reader r(Payload);
  r.need(5);
  const uint8_t k = r.u8();
  const int32_t value = r.i32();
  if (k < 1 || k > 7) throw net::RangeError("guild stock above 7");
  if (OrganManage) (OrganManage->*Stock)[k] = value;
}

// One counter of one member (39/23): kinds 1..3 the contributions, 4 the
// army rank; another kind or an id without a slot changes nothing.
void RecvMemberValue(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(9);
  const uint8_t kind = r.u8();
  const uint32_t id = r.u32();
  const uint32_t value = r.u32();
  const uint8_t slot = OrganManage ? OrganManage->MemberIndexOf(id) : 0;
  if (slot == 0) return;
  TGuildMember& m = GuildMemberList[slot];
  if (kind == 1) m.Contribution1 = value;
  if (kind == 2) m.Contribution2 = value;
  if (kind == 3) m.Contribution3 = value;
  if (kind == 4) m.ArmyRank = uint8_t(value);
}

}  // namespace

void RegisterGuildRecordMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      39, 21, [](std::string_view p) { RecvStock(p, &TWk_OrganManage::Resources); }, kOwner);
  // The donation's answer: 0 taken, 1 refused.
  Handlers.on(
      39, 22,
      [](std::string_view p) {
        net::Reader r(p);
        ShowTimedMessage(r.u8() == 0 ? "Donated" : "Can't donate", 1'200);
      },
      kOwner);
  Handlers.on(
      39, 27, [](std::string_view p) { RecvStock(p, &TWk_OrganManage::WeaponStock); }, kOwner);
  Handlers.on(39, 23, RecvMemberValue, kOwner);
  Handlers.on(
      39, 9,
      [](std::string_view payload) {
        if (!OrganManage) return;
        try {
          OrganManage->RecvMemberList(payload);
        } catch (const net::RangeError&) {
          RefreshShownMembers();
          throw;
        }
        RefreshShownMembers();
      },
      kOwner);
  Handlers.on(
      39, 12, [](std::string_view payload) { RecvViceMessage(payload, true); }, kOwner);
  Handlers.on(
      39, 13, [](std::string_view payload) { RecvViceMessage(payload, false); }, kOwner);
  // The reply of the members' states; the request of the same kind is the
  // guild battle page's.
  Handlers.on(
      39, 61,
      [](std::string_view payload) {
        TSocialGuildPage::RecvMemberStates(payload);
        if (FriendList) FriendList->GuildMemberJoined();
      },
      kOwner);
}
