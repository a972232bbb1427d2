#include "features/guild/guild_records.h"

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/social/friend_list.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"

namespace {

constexpr std::string_view kOwner = "guild";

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

void RefreshShownMembers() {
  if (GuildPages) GuildPages->MembersChanged();
  if (FriendList) FriendList->GuildMemberJoined();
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

void RegisterGuildRecordMessages(net::Dispatcher& Handlers) {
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
