/*
 * Receives the results, questions and notices of message group 39 and turns them into timed
 * messages, question boxes, chat lines and changes to the shared guild state. Commands go the
 * other way: a method of OrganManage puts its arguments into TargetId, AnswerCode or RightsPairs
 * and sends a bare minor number, and the builder registered for that minor reads the fields back.
 * The fields must therefore be set before the send. A received question opens a box whose answers
 * end in AnswerQuestion, which sends the reply by that same route. RegisterGuildPromptMessages
 * ties receivers and builders to their numbers.
 */
#include "features/guild/guild_prompts.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/box_speaker.h"
#include "actors/players_array.h"
#include "data/map_rules.h"
#include "features/guild/guild_create_form.h"
#include "features/guild/guild_forms.h"
#include "features/guild/guild_jobs.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "features/guild/guild_place_notices.h"
#include "features/guild/guild_records.h"
#include "features/guild/guild_window.h"
#include "features/guild/notice_board.h"
#include "features/social/friend_list.h"
#include "features/social/social_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/main_status.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

constexpr std::string_view kPromptOwner = "guild";
constexpr int32_t kResultMs = 1'200;
constexpr int32_t kQuestionMs = 5'000;
// Big5: "invites you to be vice leader?", "invites you to be the leader?",
// " agreed to be vice leader", " agreed to be the leader".
constexpr std::string_view kViceOfferTail =
    "\xC1\xDC\xBD\xD0\xA7\x41\xBE\xE1\xA5\xF4\xB0\xC6\xAD\x78\xB9\xCE\xAA\xF8?";
constexpr std::string_view kLeaderOfferTail =
    "\xC1\xDC\xBD\xD0\xA7\x41\xBE\xE1\xA5\xF4\xAD\x78\xB9\xCE\xAA\xF8?";
constexpr std::string_view kViceTaken =
    " \xB5\xAA\xC0\xB3\xBE\xE1\xA5\xF4\xB0\xC6\xAD\x78\xB9\xCE\xAA\xF8";
constexpr std::string_view kLeaderTaken =
    " \xB5\xAA\xC0\xB3\xBE\xE1\xA5\xF4\xAD\x78\xB9\xCE\xAA\xF8";

uint32_t PromptOwnId() {
  return LocalPlayer ? LocalPlayer->CharId : 0;
}

// The local player is returned directly; everyone else is looked up through the slot table. Id 0
// is never taken for the local player.
THuman* PromptActorOnMap(uint32_t Id) {
  if (Id != 0 && LocalPlayer && LocalPlayer->CharId == Id) return LocalPlayer;
  return PlayerInSlot(PlayerSlotById(Id));
}

// Carries no arguments of its own: what the message says depends on the OrganManage fields at this
// moment. Without a connection the command is dropped silently.
void PromptSend(uint8_t Minor) {
  if (FConnect) FConnect->Send(39, Minor, 0);
}

// Asks a question in the name of Speaker and sends the answer under AnswerMinor. If there is no
// message box the question is dropped and no answer goes out.
void PromptAsk(const std::string& Text, uint32_t Speaker, uint8_t AnswerMinor, uint32_t PlayerId) {
  if (!MsgBox) return;
  SetBoxSpeaker(*MsgBox, PromptActorOnMap(Speaker), 0, true);
  // Builds one callback per answer number. Everything is captured by value because the callbacks
  // run after this function has returned, while OrganManage is looked up again at that time. For
  // an invitation from player 7001, answer 1 calls AnswerQuestion(3, 7001, 1).
  const auto answer = [AnswerMinor, PlayerId](uint8_t a) {
    return [AnswerMinor, PlayerId, a] {
      if (OrganManage) OrganManage->AnswerQuestion(AnswerMinor, PlayerId, a);
    };
  };
  MsgBox->AskTimed(Text, kQuestionMs, answer(1), answer(2), answer(3), false, false);
}

void PromptClearGuildFlag() {
  if (MainStatus && MainStatus->GuildFlag != 0) MainStatus->SetGuildFlag(0);
}

// Leaving or disbanding: the player is in no guild any more.
void PromptLeaveGuild(bool Disbanded) {
  // Leaving closes the first three windows; disbanding closes the ally list, duty and weapon
  // windows as well.
  HideGuildWindows({.Form = true,
                    .List = true,
                    .Command = true,
                    .AllyList = Disbanded,
                    .Duty = Disbanded,
                    .WeaponInfo = Disbanded});
  if (OrganManage) OrganManage->GuildLeaderId = 0;
  if (OrganManage) OrganManage->ClearGuild();
  PromptClearGuildFlag();
  if (InputBar) InputBar->SetExtraButtonShown(true);
  if (FriendList && FriendList->Visible) {
    FriendList->SetLayout(0);
    FriendList->SelectListTab(0);
  }
  if (EmotiomForm && EmotiomForm->Visible) EmotiomForm->ShowFriendsTab();
  // Comes after ClearGuild, so that a visible member page lists the table as it is now and not the
  // old members.
  if (GuildPages) GuildPages->MembersChanged();
}

// Gives the text of the first matching code, or an empty string when the code is not in the list.
// PromptShowResult shows nothing for an empty text, so unlisted codes stay silent.
std::string PromptResultText(uint8_t Code,
                             std::initializer_list<std::pair<uint8_t, const char*>> Texts) {
  for (const auto& [code, text] : Texts)
    if (code == Code) return text;
  return {};
}

void PromptShowResult(const std::string& Text, int32_t Ms = kResultMs) {
  if (!Text.empty()) ShowTimedMessage(Text, Ms);
}

// Code 0 is success. It has no text in the table, so it shows no message and goes on to set up the
// new guild locally, with the player as leader.
void RecvCreateResult(std::string_view p) {
  const uint8_t code = net::Reader(p).u8();
  PromptShowResult(PromptResultText(code, {{1, "Wrong guild name"},
                                           {2, "Failed to create Guild"},
                                           {3, "Guild create failed"},
                                           {4, "Guild "},
                                           {5, "Guild name exist"},
                                           {255, "Unknown failure"}}),
                   6'000);
  if (code != 0 || !OrganManage) return;
  const uint32_t own = PromptOwnId();
  OrganManage->GuildLeaderId = own;
  OrganManage->OfficerIds[1] = int32_t(own);
  // A new guild counts its four vice places as taken, so that the first
  // member who joins lands in slot 6, the first ordinary one.
  GuildMemberCount = 5;
  // Slot 1 has to carry the player's id, since the leader test of the permission windows compares
  // exactly this field.
  GuildMembers[1].Id = own;
  if (LocalPlayer) GuildMembers[1].Name = LocalPlayer->Name;
  // The new guild is named as it was typed in the creation window.
  if (ArmyCreateForm) {
    // The name is read before the field is cleared; the other way round the guild would get an
    // empty name.
    OrganManage->GuildName = ArmyCreateForm->NameText();
    ArmyCreateForm->ClearName();
  }
  OrganManage->StrongholdId = 0;
  OrganManage->StrongholdState = 1;
  if (MainStatus) MainStatus->SetGuildFlag(1);
  if (EmotiomForm) EmotiomForm->ShowGuildTab();
  // The new guild's notice board starts on its first page.
  if (OrgNoticeForm) OrgNoticeForm->ResetPaging();
}

void RecvJoinReply(std::string_view p) {
  net::Reader in(p);
  // The body is a u32 player id followed by a u8 result, 5 bytes, asked for in one go before
  // either is read.
  in.need(5);
  const uint32_t id = in.u32();
  const uint8_t result = in.u8();
  const std::string text = PromptResultText(
      result, {{1, "join Guild"}, {2, "Refused to join"}, {3, "No ally"}, {4, "Invite fail"}});
  if (!text.empty()) ShowTimedMessage("Player " + WorldPlayerNameById(id) + text, kResultMs);
}

// The body is a result code and, on success only, the id of the player who left. A refusal may be
// a single byte long, so the other 4 bytes are asked for after the code has been checked.
void RecvLeaveResult(std::string_view p) {
  net::Reader in(p);
  const uint8_t code = in.u8();
  if (code != 0) {
    return PromptShowResult(PromptResultText(
        code,
        {{1, "Not in Guild"}, {2, "Unable to leave"}, {3, "No permit"}, {255, "Other reason"}}));
  }
  in.need(4);
  const uint32_t id = in.u32();
  // When somebody else left, only the message appears; the guild state is cleared for the player's
  // own departure alone.
  if (id != PromptOwnId()) return PromptShowResult("Target left");
  PromptShowResult("You left guild");
  PromptLeaveGuild(false);
}

void RecvDisbandResult(std::string_view p) {
  const uint8_t code = net::Reader(p).u8();
  if (code != 0) {
    return PromptShowResult(PromptResultText(
        code,
        {{1, "Not in Guild"}, {2, "Unable to leave"}, {3, "Not a leader"}, {255, "Other reason"}}));
  }
  PromptShowResult("Disbanded");
  // Passing true also closes the windows that stay open when the player merely leaves.
  PromptLeaveGuild(true);
  HideGuildFormsOnDisband();
}

// Here the kind byte comes before the id, the reverse of the join reply. Kind 1 is an accepted
// vice offer and kind 2 an accepted leadership; other kinds and players missing from the world
// list show nothing.
void RecvOfferTaken(std::string_view p) {
  net::Reader in(p);
  in.need(5);
  const uint8_t kind = in.u8();
  const uint32_t id = in.u32();
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
  if (!e) return;
  // The tail is a string_view, which std::string cannot append with + in the usual standards, so
  // it is converted first.
  if (kind == 1) ShowTimedMessage(e->Name + std::string(kViceTaken), 1'500);
  if (kind == 2) ShowTimedMessage(e->Name + std::string(kLeaderTaken), 1'500);
}

// Reasons 7, 8 and 9 share one text; a reason outside 1..9 shows nothing.
void RecvWarRefusal(std::string_view p) {
  const uint8_t reason = net::Reader(p).u8();
  PromptShowResult(PromptResultText(reason, {{1, "Can't leave on Guild War"},
                                             {2, "Can't kick during Guild War"},
                                             {3, "Can't disband on Guild War"},
                                             {4, "Can't delete on Guild War"},
                                             {5, "Can't make on Guild War"},
                                             {6, "Can't join during Guild War"},
                                             {7, "Can't use during Guild War"},
                                             {8, "Can't use during Guild War"},
                                             {9, "Can't use during Guild War"}}),
                   2'000);
}

void PromptChatLine(const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(PromptOwnId(), Text, 10, 255, 0);
}

}  // namespace

// Holds the texts for the codes of 39/15. Codes without an entry, such as 0 or 50, give an empty
// string, which the handler of that message does not show.
std::string GuildCommandResultText(uint8_t Code) {
  return PromptResultText(Code, {{1, "Already in Guild"},
                                 {2, "Guild is full"},
                                 {3, "No guild"},
                                 {4, "No room in team"},
                                 {5, "Can't apppint "},
                                 {6, "Can't appoint Vice"},
                                 {7, "No permit"},
                                 {8, "Player offline"},
                                 {9, "Player refused Vice"},
                                 {10, "No response"},
                                 {11, "Player refuse Leader"},
                                 {12, " accept vice leader"},
                                 {13, "Insufficient money"},
                                 {14, "Can't donate"},
                                 {15, "Full supply"},
                                 {16, "Can't donate"},
                                 {17, "Max contrib"},
                                 {18, "Please equip hoe"},
                                 {19, "LV is low, cant make"},
                                 {20, "Join guild to manufacture"},
                                 {21, "You can't upload emblem"},
                                 {22, "Player busy"},
                                 {23, "Not enough space"},
                                 {24, "City have to be bigger"},
                                 {25, "Guild leader can do"},
                                 {26, "Lack contrib"},
                                 {27, "No position left"},
                                 {100, "Cant make, no permit"},
                                 {101, "Not enough supply"},
                                 {254, "Other reason"},
                                 {255, "Can't use this"}});
}

// TargetId is only a carrier for the send. Clearing it afterwards keeps the member from leaking
// into a later command, and relies on the body having been built by the time Send returns.
void TWk_OrganManage::KickMember(uint32_t PlayerId) {
  TargetId = PlayerId;
  PromptSend(7);
  TargetId = 0;
}

// Minor numbers depend on direction: 10 goes out here with a member's id, while an incoming 39/10
// is the result of disbanding.
void TWk_OrganManage::AppointVice(uint32_t PlayerId) {
  TargetId = PlayerId;
  PromptSend(10);
  TargetId = 0;
}

void TWk_OrganManage::RemoveVice(uint32_t PlayerId) {
  TargetId = PlayerId;
  PromptSend(11);
  TargetId = 0;
}

void TWk_OrganManage::GiveLeadership(uint32_t PlayerId) {
  TargetId = PlayerId;
  PromptSend(12);
  TargetId = 0;
}

// Works like the single-member commands, with the permission pairs carried in RightsPairs as well.
// Both are emptied after the send, so a caller that needs TargetId for a following message has to
// set it after this call.
void TWk_OrganManage::SetMemberRights(uint32_t PlayerId,
                                      std::vector<std::pair<uint8_t, uint8_t>> Pairs) {
  TargetId = PlayerId;
  RightsPairs = std::move(Pairs);
  PromptSend(16);
  RightsPairs.clear();
  TargetId = 0;
}

// Acts on a click only in mode 18. The map is checked before the player, so on a map without
// invitations even a click that hit nobody (id 0) gets the message; on other maps such a click is
// ignored silently.
void TWk_OrganManage::InviteTarget(uint8_t ClickMode, uint32_t PlayerId, bool PlayerBusy,
                                   uint16_t OwnMap) {
  if (ClickMode != 18) return;
  if (IsMapNotAvailable(OwnMap)) return ShowTimedMessage("Can't invite here", 1200);
  if (PlayerId == 0) return;
  if (PlayerBusy) return ShowTimedMessage("Unable to apply, player is busy", 1500);
  TargetId = PlayerId;
  // Account kinds 105 to 107 inclusive cannot be invited.
  const uint8_t kind = AccountKind(int32_t(PlayerId));
  if (kind >= 105 && kind <= 107) return ShowTimedMessage("Can't invite Cupid", 1500);
  PromptSend(2);
}

// The inviter is both the speaker of the box and the player the answer names. The reply goes out
// under minor 3, the number the question came in with.
void TWk_OrganManage::RecvGuildInvite(uint32_t InviterId) {
  TargetId = InviterId;
  PromptAsk("Player " + WorldPlayerNameById(InviterId) + " " + " invite you to guild", InviterId, 3,
            InviterId);
}

// The name comes from the world list, so an offer from a player who is not on it is dropped
// without a box or an answer.
void TWk_OrganManage::RecvViceOffer(uint32_t PlayerId) {
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(PlayerId) : nullptr;
  if (!e) return;
  TargetId = PlayerId;
  PromptAsk(e->Name + std::string(kViceOfferTail), PlayerId, 14, PlayerId);
}

// The name comes from the member table, where slot 0 means not found. The offer is therefore shown
// only if its sender is a known member, whether or not the world list has him.
void TWk_OrganManage::RecvLeaderOffer(uint32_t PlayerId) {
  const uint8_t slot = MemberIndexOf(PlayerId);
  if (slot == 0) return;
  TargetId = PlayerId;
  PromptAsk(GuildMembers[slot].Name + std::string(kLeaderOfferTail), PlayerId, 13, PlayerId);
}

// Sets TargetId again although the question already did, because another message may have
// overwritten it while the box was open. For player 7001 and answer 2 under minor 3 the body
// becomes the u32 7001 and the u8 2.
void TWk_OrganManage::AnswerQuestion(uint8_t Minor, uint32_t PlayerId, uint8_t Answer) {
  TargetId = PlayerId;
  AnswerCode = Answer;
  PromptSend(Minor);
}

// The handlers test the windows and OrganManage when a message arrives and not here, so
// registration may run before those objects exist.
void RegisterGuildPromptMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  RegisterGuildJobMessages(Handlers);
  RegisterGuildPlaceNotices(Handlers);
  Handlers.on(39, 1, RecvCreateResult, kPromptOwner);
  Handlers.on(
      39, 3,
      [](std::string_view p) {
        const uint32_t id = GuildRecordId(p);
        if (OrganManage) OrganManage->RecvGuildInvite(id);
      },
      kPromptOwner);
  Handlers.on(39, 4, RecvJoinReply, kPromptOwner);
  Handlers.on(39, 7, RecvLeaveResult, kPromptOwner);
  Handlers.on(39, 10, RecvDisbandResult, kPromptOwner);
  Handlers.on(
      39, 15,
      [](std::string_view p) { PromptShowResult(GuildCommandResultText(net::Reader(p).u8())); },
      kPromptOwner);
  // The body is ignored: the message only triggers a fixed text, written to both the guild page
  // and the guild window if they exist.
  Handlers.on(
      39, 17,
      [](std::string_view) {
        const std::string tips =
            "Some basic tips:\n1. Max number of members is 100.\n2. You should modify these "
            "rules.\n3. Use tickbox to send mail to whole guild.";
        if (GuildPages) GuildPages->SetGuildNotice(tips);
        if (ArmyForm) ArmyForm->SetRulesText(tips);
      },
      kPromptOwner);
  Handlers.on(
      39, 18,
      [](std::string_view p) {
        const uint32_t id = GuildRecordId(p);
        if (OrganManage) OrganManage->RecvViceOffer(id);
      },
      kPromptOwner);
  Handlers.on(
      39, 19,
      [](std::string_view p) {
        const uint32_t id = GuildRecordId(p);
        if (OrganManage) OrganManage->RecvLeaderOffer(id);
      },
      kPromptOwner);
  Handlers.on(
      39, 20, [](std::string_view) { PromptShowResult("Guild mail full!"); }, kPromptOwner);
  Handlers.on(
      39, 22,
      [](std::string_view p) {
        const uint8_t code = net::Reader(p).u8();
        // Unlike the other results, code 0 has a text here, so success is announced too.
        PromptShowResult(PromptResultText(code, {{0, "Donated"}, {1, "Can't donate"}}));
      },
      kPromptOwner);
  Handlers.on(39, 25, RecvOfferTaken, kPromptOwner);
  Handlers.on(39, 29, RecvWarRefusal, kPromptOwner);
  Handlers.on(
      39, 76,
      [](std::string_view p) {
        net::Reader in(p);
        // Each text has its own length byte in front, so the body runs length, text, length, text.
        // The length is checked against the remaining body before the bytes are taken.
        const auto text = [&in] {
          const uint8_t length = in.u8();
          in.need(length);
          return in.bytes(length);
        };
        // Two separate statements fix the order of reading. Called inside the one expression
        // below, the two reads could run in either order and swap the names.
        const std::string first = text();
        const std::string second = text();
        PromptChatLine(first + " accept " + second + " invite to guild");
      },
      kPromptOwner);
  Handlers.on(
      39, 77,
      [](std::string_view p) {
        net::Reader in(p);
        // Here both lengths come first and both texts follow. With lengths 3 and 4 and the bytes
        // "abcdefg", first is "abc", second is "defg", and the line reads "defg made abc leave the
        // guild".
        const uint8_t a = in.u8();
        const uint8_t b = in.u8();
        in.need(size_t(a) + b);
        const std::string first = in.bytes(a);
        const std::string second = in.bytes(b);
        PromptChatLine(second + " made " + first + " leave the guild");
      },
      kPromptOwner);

  // Both answers share one layout, the u32 player id and then the u8 answer. Without OrganManage
  // no body is added.
  Builders.on(
      39, {3, 13},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (!OrganManage) return;
        out.add(net::Body(39, minor).u32(OrganManage->TargetId).u8(OrganManage->AnswerCode).take());
      },
      kPromptOwner);
  Builders.on(
      39, 10,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (OrganManage) out.add(net::Body(39, 10).u32(OrganManage->TargetId).take());
      },
      kPromptOwner);
  Builders.on(
      39, 60, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(39, 60).take()); },
      kPromptOwner);
}
