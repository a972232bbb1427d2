// The alliance part of the guild model and the messages of major 43.
#include "features/guild/alliance_manage.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "actors/base_player.h"
#include "actors/box_speaker.h"
#include "data/map_rules.h"
#include "features/guild/alliance_info_form.h"
#include "features/guild/alliance_list_form.h"
#include "features/guild/guild_links.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/social/emblem_page.h"
#include "features/social/social_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/look_messages.h"
#include "world/world_players.h"

namespace {

// Holds the alliance state in one shared object, changes it from server messages and sends the
// player's requests. A request takes two steps: a method puts its values into fields such as
// AskGuildId and AnswerCode and calls Send, and the builder registered for that message reads the
// fields into the body. Several methods reset the fields right after Send, so the builder has to
// run before Send returns. Replies update OwnAlliance and AllyList, sort where the order may
// change, and then refresh the list window through AllianceChanged.
constexpr std::string_view kAllianceOwner = "guild alliance";
constexpr int32_t kInviteAnswerMs = 10'000;
constexpr uint8_t kAllianceInviteMode = 21;
constexpr uint8_t kAllianceChannel = 6, kLocalChannel = 2;
// "Ask whether " ... " wants to become an ally?" in Big5.
constexpr std::string_view kAskAllyHead = "\xAC\x4F\xA7\x5F\xAD\x6E\xB8\xDF\xB0\xDD";
// A hex escape swallows every hex digit that follows it, so text starting with 0-9 or a-f must not
// be put directly behind one.
constexpr std::string_view kAskAllyTail = "\xC4\x40\xB7\x4E\xA6\xA8\xAC\xB0\xA6\x50\xB7\xF9?";

// Call this after the model is changed and sorted. A hidden list window is skipped because its
// Show rebuilds it anyway; for a member who is not the leader, the rebuild can also prune
// AllyList.
void AllianceChanged() {
  if (AllyListForm && AllyListForm->Visible) AllyListForm->Rebuild();
  links::Call(GuildLinks().RefreshAllianceFilters);
}

std::string WorldName(uint32_t id) {
  return WHumManage ? WHumManage->NameById(id) : std::string();
}

}  // namespace

TWk_OrganAlliance& OrganAlliance() {
  // Created on first use and kept until the program ends, which lets the message handlers and box
  // callbacks hold a reference or pointer to it.
  static TWk_OrganAlliance alliance;
  return alliance;
}

bool AllianceOwnIsLeader() {
  // The leader is the member in slot 1. The test for a zero CharId keeps an empty slot with id 0
  // from matching a player whose id is not set yet.
  return LocalPlayer && LocalPlayer->CharId != 0 && GuildMembers[1].Id == LocalPlayer->CharId;
}

bool AllianceIsOnline(uint32_t PlayerId) {
  return PlayerId != 0 && WHumManage && WHumManage->WorldSlotById(PlayerId) != 0;
}

std::string_view AllianceResultText(uint8_t Code) {
  // The position is the code, so entries can't be reordered: code 8 gives "Allied", and 15 or more
  // falls outside the table.
  static constexpr std::array<std::string_view, 15> kTexts = {
      "",
      "No guild to ally",
      "Target has no guild",
      "Only Leader can Ally",
      "Player is not a Leader",
      "Can't make alliance again",
      "Target offline",
      "Leader can disband",
      "Allied",
      "joined alliance",
      "Already allied",
      "3 Guilds per Alliance",
      "Ally not exist",
      "Alliance refused",
      "No response",
  };
  return Code < kTexts.size() ? kTexts[Code] : std::string_view();
}

std::string_view AllianceRefusalText(uint8_t Reason) {
  switch (Reason) {
    case 1:
      return "Can't ally on Guild War";
    case 2:
      return "Can't respond on Guild War";
    case 3:
      return "Can't leave on Guild War";
    default:
      return {};
  }
}

// Searches the other guilds only, not OwnAlliance. The pointer leads into the vector, so it must
// not be used after AllyList is sorted, pruned, extended or reloaded.
TFq_OrgData* TWk_OrganAlliance::FindAlly(uint32_t GuildId) {
  for (TFq_OrgData& e : AllyList)
    if (e.GuildId == GuildId) return &e;
  return nullptr;
}

// Index counts in the sorted order. As SortAllies puts the own alliance first, its members take
// the lowest indexes and the entries behind them give 0.
int32_t TWk_OrganAlliance::MemberGuildId(size_t Index) const {
  if (!InAlliance() || Index >= AllyList.size()) return 0;
  const TFq_OrgData& e = AllyList[Index];
  return e.AllianceId == OwnAlliance.AllianceId ? int32_t(e.GuildId) : 0;
}

bool TWk_OrganAlliance::IsAllyLeader(uint32_t PlayerId) const {
  return std::any_of(AllyList.begin(), AllyList.end(),
                     [&](const TFq_OrgData& e) { return e.LeaderId == PlayerId; });
}

// Returns how many other guilds remain. With own alliance 7 and entries of alliances 7, 0, 7 and
// 9, two stay, in their old order. An empty list returns before OwnAlliance is looked at, so that
// entry is then left as it is.
int32_t TWk_OrganAlliance::PruneAlliance() {
  if (AllyList.empty()) return 0;
  if (OwnAlliance.AllianceId == 0) {
    ClearAlliance();
    return 0;
  }
  const uint32_t own = OwnAlliance.AllianceId;
  AllyList.erase(std::remove_if(AllyList.begin(), AllyList.end(),
                                [own](const TFq_OrgData& e) { return e.AllianceId != own; }),
                 AllyList.end());
  return int32_t(AllyList.size());
}

// Unlike Reset, this leaves the pending request and invitation fields and the AllianceOff switch
// alone, so a list reload does not lose them.
void TWk_OrganAlliance::ClearAlliance() {
  AllyList.clear();
  OwnAlliance = TFq_OrgData();
}

void TWk_OrganAlliance::AddAllianceEntry(uint32_t AllianceId, uint32_t GuildId, uint32_t LeaderId,
                                         std::string LeaderName, std::string GuildName,
                                         uint8_t MemberCount, uint32_t Points,
                                         uint8_t StrongholdState, uint16_t StrongholdId) {
  TFq_OrgData e;
  e.AllianceId = AllianceId;
  e.GuildId = GuildId;
  e.LeaderId = LeaderId;
  // A message may leave the name empty; the world player list is then asked, and the name stays
  // empty if that list doesn't exist.
  e.LeaderName = LeaderName.empty() ? WorldName(LeaderId) : std::move(LeaderName);
  e.GuildName = std::move(GuildName);
  e.MemberCount = MemberCount;
  e.Points = Points;
  e.StrongholdState = StrongholdState;
  e.StrongholdId = StrongholdId;
  // The own guild is recognised by its leader, so the member table must be filled before the
  // alliance list is read. While slot 1 is empty, every entry goes to AllyList. Entries are only
  // appended here; the caller sorts.
  const uint32_t ownLeader = GuildMembers[1].Id;
  if (ownLeader != 0 && LeaderId == ownLeader)
    OwnAlliance = std::move(e);
  else
    AllyList.push_back(std::move(e));
}

bool TWk_OrganAlliance::CompareAllies(const TFq_OrgData& A, const TFq_OrgData& B) const {
  const uint32_t own = OwnAlliance.AllianceId;
  if (own != 0) {
    // With own alliance 7, a guild of alliance 7 with 3 members comes before an unallied one with
    // 40. Member counts decide only when both or neither belong to it.
    const bool a = A.AllianceId == own, b = B.AllianceId == own;
    if (a != b) return a;
  }
  return A.MemberCount > B.MemberCount;
}

void TWk_OrganAlliance::SortAllies() {
  // Guilds that compare equal keep their earlier order, so a refresh does not shuffle them.
  std::stable_sort(
      AllyList.begin(), AllyList.end(),
      [this](const TFq_OrgData& a, const TFq_OrgData& b) { return CompareAllies(a, b); });
}

void TWk_OrganAlliance::RequestAllianceList() {
  if (FConnect) FConnect->Send(43, 4, 0);
}

void TWk_OrganAlliance::ToggleAllianceFunction() {
  // Requests the opposite of the current state: 1 while AllianceOff is 0, otherwise 0. AllianceOff
  // itself changes only when 39/28 arrives. AnswerCode is shared with the invitation answer, hence
  // the reset after Send.
  AnswerCode = AllianceOff == 0 ? 1 : 0;
  if (FConnect) FConnect->Send(39, 17, 0);
  AnswerCode = 0;
}

void TWk_OrganAlliance::AskAlly(uint32_t GuildId) {
  AskGuildId = int32_t(GuildId);
  if (!MsgBox) return;
  const TFq_OrgData* ally = FindAlly(GuildId);
  const std::string name = ally ? ally->GuildName : std::string();
  SetBoxSpeaker(*MsgBox, nullptr, 0, false);
  MsgBox->ShowMessageBox(
      std::string(kAskAllyHead) + name + std::string(kAskAllyTail), false,
      [this, GuildId] {
        // The guild is looked up again on confirmation, because the list may have been reloaded
        // and the leader may have gone offline while the box was open.
        const TFq_OrgData* asked = FindAlly(GuildId);
        if (asked && AllianceIsOnline(asked->LeaderId)) {
          if (FConnect) FConnect->Send(43, 1, 0);
        } else {
          ShowTimedMessage("Leader offline", 0);
          AnswerCode = 0;
        }
        AskGuildId = 0;
      },
      [this] { AskGuildId = 0; }, false);
}

// Confirming only sends the request; the model stays unchanged until the 43/3 reply reaches
// RecvQuitAlliance.
void TWk_OrganAlliance::AskLeaveAlliance() {
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Leave alliance?", false,
      [] {
        if (FConnect) FConnect->Send(43, 3, 0);
      },
      [this] { AskGuildId = 0; }, false);
}

void TWk_OrganAlliance::InviteTargetToAlliance(uint8_t ClickMode, uint32_t PlayerId,
                                               bool PlayerBusy, uint16_t OwnMap) {
  if (ClickMode != kAllianceInviteMode || !AllianceOwnIsLeader()) return;
  if (IsMapNotAvailable(OwnMap)) return ShowTimedMessage("Can't invite here", 1200);
  if (PlayerBusy) return ShowTimedMessage("Unable to apply, player is busy", 1500);
  // Here the field carries the picked player's id, while AskAlly stores a guild id in it; both go
  // out in the same 43/1 body.
  AskGuildId = int32_t(PlayerId);
  const uint8_t kind = AccountKind(int32_t(PlayerId));
  // Both ends are included: kinds 105, 106 and 107 are turned away, 104 and 108 pass.
  if (kind >= 105 && kind <= 107) return ShowTimedMessage("Can't invite Cupid", 1500);
  if (FConnect) FConnect->Send(43, 1, 0);
}

// Answer is 1, 2 or 3, from the three callbacks RecvAllyInvite gives the box. The 43/2 builder
// reads the inviter's ids and AnswerCode, so they are cleared only after Send. With the inviter
// offline, nothing is sent and only a notice appears.
void TWk_OrganAlliance::AnswerInvite(uint8_t Answer) {
  if (AllianceIsOnline(InviterLeaderId)) {
    AnswerCode = Answer;
    if (FConnect) FConnect->Send(43, 2, 0);
    InviterLeaderId = 0;
    InviterGuildId = 0;
  } else {
    ShowTimedMessage("Leader offline", 0);
  }
  AskGuildId = 0;
  AnswerCode = 0;
}

void TWk_OrganAlliance::RecvAllyInvite(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(12);
  AskGuildId = in.i32();
  InviterLeaderId = in.u32();
  InviterGuildId = in.u32();
  // The guild name comes from the inviting leader's figure in view; when the leader is not in
  // view, the question is asked without a name.
  const TBasePlayer* inviter = PlayerInViewById(InviterLeaderId);
  const std::string guild = inviter ? inviter->GuildName : std::string();
  TFq_TalkMsgFormPlus* box = AllyAskBox ? AllyAskBox : MsgBox;
  if (!box) return;
  SetBoxSpeaker(*box, nullptr, 0, false);
  box->AskTimed(
      "Do you want to " + guild + " be ally?", kInviteAnswerMs, [this] { AnswerInvite(1); },
      [this] { AnswerInvite(2); }, [this] { AnswerInvite(3); }, false, false);
}

// The body is a result byte and a guild id, 5 bytes, followed by an alliance id only when the
// result is 1, making 9.
void TWk_OrganAlliance::RecvAllyJoin(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t result = in.u8();
  in.need(4);
  const uint32_t guildId = in.u32();
  if (result == 1) {
    in.need(4);
    const uint32_t allianceId = in.u32();
    OwnAlliance.AllianceId = allianceId;
    // When the joining guild is the own one, setting OwnAlliance is enough; otherwise the other
    // guild's entry gets the same id and moves up among the allies.
    if (guildId != OwnAlliance.GuildId) {
      if (TFq_OrgData* e = FindAlly(guildId)) {
        e->AllianceId = allianceId;
        SortAllies();
      }
    }
    AllianceChanged();
  }
  // Looked up afresh because sorting moves entries and the window's rebuild may prune them. The
  // zero test matters while no own entry is loaded: OwnAlliance.GuildId is then 0 and would match
  // a guild id of 0.
  const TFq_OrgData* named =
      guildId == OwnAlliance.GuildId && guildId != 0 ? &OwnAlliance : FindAlly(guildId);
  std::string text = named ? named->GuildName + " " + named->LeaderName : std::string();
  static constexpr std::array<std::string_view, 6> kJoinTexts = {
      "", "join Ally", "Refused ally", "No ally", "Join failed", "Target's ally off"};
  // Results 1 to 5 add their text, so 2 appends " Refused ally"; 0 and anything from 6 up add
  // nothing.
  if (result >= 1 && result < kJoinTexts.size()) text += " " + std::string(kJoinTexts[result]);
  if (MsgBox) SetBoxSpeaker(*MsgBox, nullptr, 0, false);
  ShowTimedMessage(text, 6000);
}

void TWk_OrganAlliance::RecvQuitAlliance(std::string_view Payload) {
  net::Reader in(Payload);
  const uint8_t result = in.u8();
  std::string text;
  if (result == 0) {
    const uint8_t sub = in.u8();
    if (sub == 1) {
      in.need(4);
      const uint32_t guildId = in.u32();
      if (TFq_OrgData* e = FindAlly(guildId)) {
        // The text is built before the erase, which destroys the entry e points to. The pointer
        // difference gives the position: 2 for the third entry.
        text = e->GuildName + "Quit allies";
        AllyList.erase(AllyList.begin() + (e - AllyList.data()));
        SortAllies();
      }
    } else if (sub == 2) {
      // The own guild is now in no alliance. Only its alliance id is reset; its names and other
      // values stay for later messages.
      AllyList.clear();
      OwnAlliance.AllianceId = 0;
    }
  } else if (result == 1) {
    text = "No alliance";
  } else if (result == 2) {
    text = "Only leader can use";
  } else if (result == 255) {
    text = "Error leaving alliance";
  }
  ShowTimedMessage(text, 5000);
  AllianceChanged();
  // Comes last so that the emblem page loads its list from the changed model.
  if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->EmblemPage->LoadEmblemList();
}

void TWk_OrganAlliance::RecvAllianceList(std::string_view Payload) {
  // The message is a full list, not an update, so the old entries and the info window's total are
  // dropped before the first record is read.
  ClearAlliance();
  if (AllianceInfoForm) {
    AllianceInfoForm->ClearEntries();
    AllianceInfoForm->MemberTotal = 0;
  }
  net::Reader in(Payload);
  // One or two bytes left over end the loop; from three on, another record is expected, starting
  // with 12 bytes of ids.
  while (in.remaining() >= 3) {
    in.need(12);
    const int32_t allianceId = in.i32();
    const int32_t guildId = in.i32();
    // The ids are read as signed so that one with the top bit set is refused here; MemberGuildId
    // later hands guild ids out as signed 32-bit values.
    if (allianceId < 0 || guildId < 0) throw net::RangeError("negative alliance or guild id");
    const uint32_t leaderId = in.u32();
    std::string leaderName = in.pstr();
    std::string guildName = in.pstr();
    // The fixed tail after the two names is 10 bytes: three single bytes, the points, the state
    // and the stronghold id.
    in.need(3 + 4 + 1 + 2);
    const uint8_t members = in.u8();
    const uint8_t online = in.u8();
    const uint8_t level = in.u8();
    const uint32_t points = in.u32();
    const uint8_t state = in.u8();
    const uint16_t place = in.u16();
    if (AllianceInfoForm) {
      AllianceInfoForm->AddEntry(guildId, online, int16_t(place), state, int32_t(points), level);
      if (members != 0) AllianceInfoForm->MemberTotal += members;
    }
    AddAllianceEntry(uint32_t(allianceId), uint32_t(guildId), leaderId, std::move(leaderName),
                     std::move(guildName), members, points, state, place);
  }
  // Sorting waits for the last record because the order depends on the own alliance id, and the
  // own guild's entry may come anywhere in the message.
  SortAllies();
  AllianceChanged();
}

void TWk_OrganAlliance::RemoveAlly(std::string_view Payload) {
  net::Reader in(Payload);
  in.need(4);
  if (TFq_OrgData* e = FindAlly(in.u32())) {
    // The entry is kept with alliance id 0, not erased as in RecvQuitAlliance, so the leader's
    // list still shows the guild as "No ally" and can ask it again.
    e->AllianceId = 0;
    SortAllies();
  }
  AllianceChanged();
}

void TWk_OrganAlliance::RecvAllianceResult(std::string_view Payload) {
  net::Reader in(Payload);
  const std::string_view text = AllianceResultText(in.u8());
  if (!text.empty()) ShowTimedMessage(text, 2000);
}

void TWk_OrganAlliance::RecvAllianceSwitch(std::string_view Payload) {
  net::Reader in(Payload);
  AllianceOff = in.u8();
  // The switch affects only the function button's picture, so a new layout is enough and the rows
  // need no rebuild.
  if (AllyListForm && AllyListForm->Visible) AllyListForm->UpdateLayout();
  ShowTimedMessage(AllianceOff != 0 ? "Alliance is off" : "Alliance is on", 4000);
}

void RegisterAllianceMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  TWk_OrganAlliance& a = OrganAlliance();
  Handlers.on(
      43, 1, [&a](std::string_view p) { a.RecvAllyInvite(p); }, kAllianceOwner);
  Handlers.on(
      43, 2, [&a](std::string_view p) { a.RecvAllyJoin(p); }, kAllianceOwner);
  Handlers.on(
      43, 3,
      [&a](std::string_view p) {
        a.RecvQuitAlliance(p);
        // Checked after RecvQuitAlliance has updated the model: once the own guild is out, a chat
        // bar still on the alliance channel is moved to the local one.
        if (!a.InAlliance() && InputBar && InputBar->Channel == kAllianceChannel)
          InputBar->SelectChannel(kLocalChannel);
      },
      kAllianceOwner);
  Handlers.on(
      43, 4, [&a](std::string_view p) { a.RecvAllianceList(p); }, kAllianceOwner);
  Handlers.on(
      43, 5, [&a](std::string_view p) { a.RemoveAlly(p); }, kAllianceOwner);
  Handlers.on(
      43, 6,
      [](std::string_view p) {
        net::Reader in(p);
        const std::string_view text = AllianceRefusalText(in.u8());
        if (!text.empty()) ShowTimedMessage(text, 2000);
      },
      kAllianceOwner);
  Handlers.on(
      43, 7, [&a](std::string_view p) { a.RecvAllianceResult(p); }, kAllianceOwner);
  Handlers.on(
      43, 8,
      [](std::string_view p) {
        // The window pointer is tested on each message, not at registration, so the window may be
        // created later; until then these values are dropped.
        if (AllianceInfoForm) AllianceInfoForm->RecvGuildValues(p);
      },
      kAllianceOwner);
  Handlers.on(
      43, 9,
      [](std::string_view p) {
        if (AllianceInfoForm) AllianceInfoForm->RecvGuildLevel(p);
      },
      kAllianceOwner);
  Handlers.on(
      39, 28, [&a](std::string_view p) { a.RecvAllianceSwitch(p); }, kAllianceOwner);
  // Both numbers share one handler that passes on only the payload, so the form is not told which
  // of them arrived.
  Handlers.on(
      39, {65, 66},
      [](std::string_view p) {
        if (AllianceInfoForm) AllianceInfoForm->RecvStrongholdState(p);
      },
      kAllianceOwner);

  Builders.on(
      43, 1,
      [&a](uint8_t, uint32_t, net::BodyList& out) {
        if (a.AskGuildId < 0) return;  // no such target: nothing goes out
        out.add(net::Body(43, 1).i32(a.AskGuildId).take());
      },
      kAllianceOwner);
  Builders.on(
      43, 2,
      [&a](uint8_t, uint32_t, net::BodyList& out) {
        // A negative target suppresses the answer: no body is added.
        if (a.AskGuildId < 0) return;
        // The first three fields return the invitation's values in the order RecvAllyInvite read
        // them; with the answer byte the body holds 13 bytes.
        out.add(net::Body(43, 2)
                    .i32(a.AskGuildId)
                    .u32(a.InviterLeaderId)
                    .u32(a.InviterGuildId)
                    .u8(a.AnswerCode)
                    .take());
      },
      kAllianceOwner);
  Builders.on(
      43, 4, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(43, 4).take()); },
      kAllianceOwner);
  Builders.on(
      39, 17,
      [&a](uint8_t, uint32_t, net::BodyList& out) {
        // ToggleAllianceFunction sets this byte just before Send and clears it right after.
        out.add(net::Body(39, 17).u8(a.AnswerCode).take());
      },
      kAllianceOwner);
  Builders.on(
      39, 58, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(39, 58).take()); },
      kAllianceOwner);
}
