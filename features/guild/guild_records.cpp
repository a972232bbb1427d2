/*
 * Feeds the server's guild replies of major 39 into the guild model and then brings the windows up
 * to date. Small handlers, tied to their message numbers at the end, read a fixed-layout body and
 * pass the values to the global OrganManage. The model must change before the pages are refreshed,
 * because they show its state; some handlers do that refresh here, while others leave it to the
 * model's method. The model, windows and local player are global pointers that may be null, so
 * they are tested before use.
 */
#include "features/guild/guild_records.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_window.h"
#include "features/social/friend_list.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/main_status.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "player/player.h"

namespace {

constexpr std::string_view kRecordOwner = "guild";

// Gives 0 when there is no local player, so a caller comparing ids must rule out 0 itself.
uint32_t RecordOwnId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

void RecordRefreshMembers() {
  if (GuildPages) GuildPages->MembersChanged();
  if (FriendList) FriendList->GuildMemberJoined();
  RefreshMemberList();
}

void RecordChatLine(const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, Text, 0, 255, 0);
}

// [index][value i32] into one of the model's figure tables.
void RecordFigure(std::string_view Payload, void (TWk_OrganManage::*Store)(uint8_t, int32_t)) {
  net::Reader in(Payload);
  // One index byte and four value bytes. The body is checked and read before the model is tested,
  // so a short one raises RangeError even with no model.
  in.need(5);
  const uint8_t index = in.u8();
  const int32_t value = in.i32();
  if (OrganManage) (OrganManage->*Store)(index, value);
}

// Unlike a join, this tells the friend list through GuildMemberLeft, so RecordRefreshMembers
// cannot be used here.
void RecvMemberLeftMessage(std::string_view Payload) {
  const uint32_t id = GuildRecordId(Payload);
  if (OrganManage) OrganManage->RecvMemberLeft(id);
  if (FriendList) FriendList->GuildMemberLeft();
  if (GuildPages) GuildPages->MembersChanged();
  RefreshMemberList();
  // Only the player's own departure goes on to close windows. The test for 0 keeps an empty id
  // from matching the 0 that RecordOwnId gives without a player.
  if (id != RecordOwnId() || id == 0) return;
  if (MainStatus && MainStatus->GuildFlag != 0) MainStatus->SetGuildFlag(0);
  HideGuildWindows(
      {.Form = true, .Command = true, .AllyList = true, .Donation = true, .WeaponBank = true});
}

}  // namespace

uint32_t GuildRecordId(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4);
  return in.u32();
}

std::string GuildDateText(double Date) {
  using namespace std::chrono;
  // Days from 1899-12-30 up to the end of year 9999; anything else from the
  // wire shows no date.
  if (!std::isfinite(Date) || Date < -693593 || Date > 2958466) return {};
  // The floor drops the time of day, also before the epoch: 2.75 becomes day 2 and shows 1900/1/1,
  // while -0.5 becomes day -1 and shows 1899/12/29. Month and day get no leading zero.
  const sys_days day = sys_days(year(1899) / December / 30) + days(int64_t(std::floor(Date)));
  const year_month_day ymd(day);
  return std::to_string(int(ymd.year())) + "/" + std::to_string(unsigned(ymd.month())) + "/" +
         std::to_string(unsigned(ymd.day()));
}

std::string GuildDisbandLine(double Date) {
  // Date 0 means that no dissolution is pending, so it must be caught before it is formatted as
  // 1899/12/30.
  if (Date == 0) return "Guild will not be auto-disbanded: 15 players LV10+";
  return "Note: your guild has below 15 members LV10+. It will be " + GuildDateText(Date) +
         "Dissolve";
}

TLeaderChange ReadLeaderChange(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(5);
  TLeaderChange change;
  // The fields are read in separate statements because the reads must follow the wire order, mode
  // byte first.
  change.Mode = in.u8();
  change.NewLeaderId = in.u32();
  return change;
}

void RecvGuildInfoRecord(std::string_view Payload) {
  if (!OrganManage) return;
  // RecvGuildInfo writes into the model while it reads, so a body cut short leaves part of the new
  // table in place. The member views are refreshed to match that part, and the error then travels
  // on to the caller, skipping the steps below.
  try {
    OrganManage->RecvGuildInfo(Payload);
  } catch (const net::RangeError&) {
    RecordRefreshMembers();
    throw;
  }
  RecordRefreshMembers();
  RefreshGuildWindow();
  if (InputBar) InputBar->SetExtraButtonShown(true);
  // Date 0 prints nothing here, whereas 39/16 also prints the line for 0.
  if (OrganManage->DisbandDate != 0) RecordChatLine(GuildDisbandLine(OrganManage->DisbandDate));
}

void RegisterGuildRecordMessages(net::Dispatcher& Handlers) {
  Handlers.on(39, 6, RecvMemberLeftMessage, kRecordOwner);
  Handlers.on(
      39, 8,
      [](std::string_view p) {
        const uint32_t id = GuildRecordId(p);
        if (OrganManage) OrganManage->RecvMemberJoined(id);
        // RecvMemberJoined only changes the table, so the views are refreshed here.
        RecordRefreshMembers();
      },
      kRecordOwner);
  Handlers.on(
      39, 9,
      [](std::string_view p) {
        if (OrganManage) OrganManage->RecvGuildTags(p);
      },
      kRecordOwner);
  // The vice and leader handlers do no refresh of their own: the model's methods do it once the
  // change has succeeded.
  Handlers.on(
      39, 12,
      [](std::string_view p) {
        const uint32_t id = GuildRecordId(p);
        if (OrganManage) OrganManage->RecvViceAppointed(id);
      },
      kRecordOwner);
  Handlers.on(
      39, 13,
      [](std::string_view p) {
        const uint32_t id = GuildRecordId(p);
        if (OrganManage) OrganManage->RecvViceRemoved(id);
      },
      kRecordOwner);
  Handlers.on(
      39, 14,
      [](std::string_view p) {
        const TLeaderChange change = ReadLeaderChange(p);
        // The arguments are swapped against the wire order: the model takes the id first, then the
        // mode.
        if (OrganManage) OrganManage->RecvLeaderChanged(change.NewLeaderId, change.Mode);
      },
      kRecordOwner);
  Handlers.on(
      39, 16,
      [](std::string_view p) {
        net::Reader in(p);
        in.need(8);
        const double date = in.f64();
        if (OrganManage) OrganManage->DisbandDate = date;
        RefreshGuildWindow();
        RecordChatLine(GuildDisbandLine(date));
      },
      kRecordOwner);
  // RecordFigure takes the model's method as a member pointer, so 39/21, 39/26 and 39/27 share one
  // reader and differ only in the table they fill.
  Handlers.on(
      39, 21, [](std::string_view p) { RecordFigure(p, &TWk_OrganManage::RecvResource); },
      kRecordOwner);
  Handlers.on(
      39, 23,
      [](std::string_view p) {
        net::Reader in(p);
        // Kind, member id and value: 1 + 4 + 4 bytes.
        in.need(9);
        const uint8_t kind = in.u8();
        const uint32_t id = in.u32();
        const int32_t value = in.i32();
        if (OrganManage) OrganManage->RecvMemberValue(kind, id, value);
      },
      kRecordOwner);
  Handlers.on(
      39, 24,
      [](std::string_view p) {
        if (OrganManage) OrganManage->RecvRightsChanged(p);
      },
      kRecordOwner);
  Handlers.on(
      39, 26,
      [](std::string_view p) {
        RecordFigure(p, &TWk_OrganManage::RecvCountersLow);
        RecordRefreshMembers();
      },
      kRecordOwner);
  Handlers.on(
      39, 27,
      [](std::string_view p) {
        RecordFigure(p, &TWk_OrganManage::RecvCountersHigh);
        RecordRefreshMembers();
      },
      kRecordOwner);
  Handlers.on(
      39, 33,
      [](std::string_view p) {
        // The whole body is the name, with no length byte before it.
        if (OrganManage) OrganManage->RecvGuildNameChanged(net::Reader(p).rest());
      },
      kRecordOwner);
  Handlers.on(
      39, 60,
      [](std::string_view p) {
        if (OrganManage) OrganManage->RecvMemberRefresh(p);
      },
      kRecordOwner);
  Handlers.on(
      39, 63,
      [](std::string_view p) {
        const uint32_t id = GuildRecordId(p);
        if (OrganManage) OrganManage->RecvLeaderSwapped(id);
      },
      kRecordOwner);
  Handlers.on(
      39, 64,
      [](std::string_view p) {
        if (OrganManage) OrganManage->RecvGuildStatus(p);
      },
      kRecordOwner);
  // The members' states; the request of the same kind is the guild battle
  // page's.
  Handlers.on(
      39, 61,
      [](std::string_view payload) {
        TSocialGuildPage::RecvMemberStates(payload);
        if (FriendList) FriendList->GuildMemberJoined();
      },
      kRecordOwner);
}
