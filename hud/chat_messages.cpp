/*
 * Turns the chat and notice messages of group 2 into log lines, speech bubbles, banner lines and
 * bulletin text. RegisterChatMessages ties each message number to a handler, and the handlers read
 * the body front to back through net::Reader, so the order of the reads is the message format and
 * must not change. Player channel lines first pass the channel switches and the blacklist. Logs,
 * tables and the input bar may be missing, and the helpers then drop the line or use an empty
 * name.
 */
#include "hud/chat_messages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/base_player.h"
#include "actors/speech_bubble.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "hud/channel_forms.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "text/helpers.h"
#include "world/world_players.h"

namespace {

constexpr const char* kChatOwner = "chat messages";
// Ordinary players' lines are kept to this many bytes.
constexpr int32_t kCutBytes = 60;
// The default colour kind; only RecvServerWideLine passes something else, its style byte.
constexpr uint8_t kColorOfKind = 255;
constexpr uint8_t kStyleAll = 1;

// The kinds equal the message numbers registered at the end for the same lines: a guild line is
// kind 6 and arrives as message 6.
enum : uint8_t {
  kSystem = 0,
  kWorld = 1,
  kLocal = 2,
  kWhisper = 3,
  kGm = 4,
  kTeam = 5,
  kGuild = 6,
  kAlliance = 7,
  kPlain = 10,
  kAnnounce = 11,
};

// A body that ends inside the sender id or a name drops the message.
uint32_t ReadId(net::Reader& r) {
  r.need(4);
  return r.u32();
}

// A name is one length byte followed by that many bytes; a length of 0 gives an empty name.
std::string ReadName(net::Reader& r) {
  const uint8_t n = r.u8();
  r.need(n);
  return r.bytes(n);
}

bool IsGm(uint32_t id) {
  return IsGameMasterKind(AccountKind(int32_t(id)));
}

// The cut goes through the Big5 helper because a plain cut at byte 60 could split a two-byte
// character.
std::string CutUnlessGm(uint32_t id, const std::string& text) {
  return IsGm(id) ? text : CutBig5Text(text, kCutBytes);
}

// Empty when the player manager is missing; RecvChannelLine drops a team line whose sender has no
// name.
std::string WorldName(uint32_t id) {
  return WHumManage ? WHumManage->NameById(id) : std::string();
}

// With no blacklist linked the answer is false and the line goes through.
bool Blacklisted(uint32_t id, const std::string& name, bool byName) {
  return links::Ask(ChatLinks().IsBlacklisted, false, id, name, byName);
}

void AddToLog(TTalkMsgForm* log, uint32_t sender, const std::string& text, uint8_t kind,
              uint8_t colorKind = kColorOfKind) {
  if (log) log->AddMessage(sender, text, kind, colorKind, 0);
}

// A player channel's line takes the colour the player chose for it.
void AddChannelLine(uint32_t sender, const std::string& text, uint8_t kind) {
  if (!TalkMsgForm) return;
  // The colour is set before the line is added, so this line already uses it. Number 0 means no
  // choice and leaves the colour alone.
  if (const uint8_t number = ChannelColourOfKind(kind); number != 0)
    TalkMsgForm->SetKindColor(kind, number);
  AddToLog(TalkMsgForm, sender, text, kind);
}

void Banner(const std::string& text, uint8_t kind = kSystem) {
  links::Call(ChatLinks().AddBannerLine, text, kind);
}

std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

std::string Grats(const std::string& name) {
  return "Grats to [" + name + "]";
}

// World lines go to the world log while world chat is separated.
TTalkMsgForm* WorldOrTalkLog() {
  if (TalkMsgForm && TalkMsgForm->WorldSeparated && WorldMsgForm) return WorldMsgForm;
  return TalkMsgForm;
}

bool ChannelShown(uint8_t kind) {
  const TChatChannelSwitches& s = ChatChannelSwitches();
  switch (kind) {
    case kWorld:
      // ShowWorld is not tested here, unlike the display switches of the other channels:
      // HearsWorld does that, because a headset can stand in for it.
      return s.World;
    case kLocal:
      return s.Local && s.ShowLocal;
    case kWhisper:
      return s.Whisper && s.ShowWhisper;
    case kTeam:
      return s.Team && s.ShowTeam;
    case kGuild:
      return s.Guild && s.ShowGuild;
    default:
      return true;
  }
}

// Without the world display switch, world lines reach only a player who
// wears the headset.

bool HearsWorld() {
  // A game master listens to the world through the console's headset box.
  if (LocalPlayer && IsGm(LocalPlayerBase()->CharId) && !links::Ask(ChatLinks().GmHeadsetOn, true))
    return false;
  if (ChatChannelSwitches().ShowWorld) return true;
  return WearsHeadset();
}

// Both ends count: scenes 10011 to 10020 show no local lines. Without a local player the answer is
// false.
bool OnQuietMap() {
  return LocalPlayer && LocalPlayerWalkState()->SceneNumber >= 10011 &&
         LocalPlayerWalkState()->SceneNumber <= 10020;
}

// World, local, whisper, team and guild lines.
void RecvChannelLine(uint8_t kind, std::string_view payload) {
  // These tests need only the kind, so an unwanted line is dropped before its body is read.
  if (!ChannelShown(kind)) return;
  if (kind == kWorld && !HearsWorld()) return;
  if (kind == kLocal && OnQuietMap()) return;
  net::Reader r(payload);
  const uint32_t sender = ReadId(r);
  const std::string name = WorldName(sender);
  // The guild list knows its members by id alone.
  if (Blacklisted(sender, name, kind != kGuild)) return;
  const std::string text = CutUnlessGm(sender, r.rest());
  if (kind == kTeam) {
    // The player's own name comes from the local player, so an own line does not depend on the
    // world's player list. The name only decides whether the line is kept; the log is given the
    // sender's id.
    const bool own = LocalPlayer && sender == LocalPlayerBase()->CharId;
    const std::string known = own ? LocalPlayerBase()->Name : name;
    if (known.empty()) return;
  }
  AddChannelLine(sender, text, kind);
  // A whisper stays in the log and gets no bubble over the sender.
  if (kind != kWhisper) ShowChatBubble(sender, text);
}

// Serves messages 0 and 14; an empty text adds no line.
void RecvSenderSystemLine(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t sender = ReadId(r);
  const std::string text = r.rest();
  if (!text.empty()) AddToLog(TalkMsgForm, sender, text, kSystem);
}

void RecvGmLine(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t sender = ReadId(r);
  AddToLog(TalkMsgForm, sender, r.rest(), kGm);
}

void RecvAllianceLine(std::string_view payload) {
  const TChatChannelSwitches& s = ChatChannelSwitches();
  // Alliance lines share the world display switch, but a headset does not replace it here.
  if (!s.Alliance || !s.ShowWorld) return;
  net::Reader r(payload);
  const uint32_t sender = ReadId(r);
  const std::string name = ReadName(r);
  if (Blacklisted(sender, name, true)) return;
  // Cut before the prefix and name are added, so the 60 bytes count the text alone. Game masters
  // are cut too.
  const std::string text = CutBig5Text(r.rest(), kCutBytes);
  AddChannelLine(sender, "(Ally)" + name + ":" + text, kAlliance);
}

void RecvServerWideLine(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t sender = ReadId(r);
  const std::string name = ReadName(r);
  // The style byte lies between name and text, so it has to be read even for a sender who is then
  // found on the blacklist.
  const uint8_t style = r.u8();
  const std::string text = r.rest();
  if (Blacklisted(sender, name, true)) return;
  // Style 1 is marked "(All)", cut, and follows world chat to its log. Other styles go uncut to
  // the main log, and in both cases the style byte is passed on as the colour kind.
  if (style == kStyleAll) {
    AddToLog(WorldOrTalkLog(), sender, "(All)" + name + ":" + CutBig5Text(text, kCutBytes), kPlain,
             style);
  } else {
    AddToLog(TalkMsgForm, sender, name + ":" + text, kPlain, style);
  }
}

void RecvAnnouncement(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t sender = ReadId(r);
  std::string text = r.rest();
  // Sender 0 skips the cut, so such an announcement keeps its full length in both the log and the
  // banner.
  if (sender != 0) text = CutUnlessGm(sender, text);
  AddToLog(WorldOrTalkLog(), sender, text, kAnnounce);
  Banner(text, kAnnounce);
}

void RecvPlainSystemLine(std::string_view payload) {
  net::Reader r(payload);
  AddToLog(TalkMsgForm, 0, r.rest(), kSystem);
}

// A guild or alliance member's city under attack.
void RecvCityAttacked(std::string_view payload, const char* head, uint8_t kind) {
  net::Reader r(payload);
  const std::string member = ReadName(r);
  const std::string attacker = ReadName(r);
  std::string line;
  switch (r.u8()) {
    case 1:
      line = head + member + "]" + "s city suffer " + "[" + attacker + "]" + " attack!";
      break;
    case 2:
      line = head + member + "]" + "'s City get " + "[" + attacker + "]" + " attack!";
      break;
    default:
      break;
  }
  AddToLog(TalkMsgForm, 0, line, kind);
}

void RecvGuildCityAttacked(std::string_view payload) {
  RecvCityAttacked(payload, "Member [", kGuild);
}

void RecvAllyCityAttacked(std::string_view payload) {
  const TChatChannelSwitches& s = ChatChannelSwitches();
  if (!s.Guild || !s.ShowAllyNotice) return;
  RecvCityAttacked(payload, "Ally member[", kAlliance);
}

void RecvChatBlock(std::string_view) {
  if (InputBar) InputBar->NoteSystemBlock();
}

void RecvBulletin(std::string_view payload) {
  net::Reader r(payload);
  // Type 0 empties the bulletin, type 1 adds the rest of the body as text, and other types are
  // ignored.
  switch (r.u8()) {
    case 0:
      links::Call(ChatLinks().ClearBulletin);
      return;
    case 1:
      links::Call(ChatLinks().AddBulletinText, r.rest());
      return;
    default:
      return;
  }
}

void RecvItemUseGrats(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t used = r.u16();
  const uint16_t got = r.u16();
  const uint8_t count = r.u8();
  const std::string name = ReadName(r);
  // A count of 3 becomes "3pcs"; 0 and 1 give an empty word.
  const std::string pieces = count > 1 ? std::to_string(count) + "pcs" : std::string();
  Banner(JoinWords({Grats(name), "use", ItemName(used), "got", pieces, ItemName(got) + "!"}));
}

// Null marks a source without a wording, for which RecvPrizeGrats shows no banner.
const char* PrizeSource(uint8_t source) {
  switch (source) {
    case 6:
    case 37:
      return "Egg Mach";
    case 8:
      return "Diamond Slot";
    case 10:
      return "Armlet Slots";
    case 16:
      return "LuckCard";
    case 30:
      return "Turn";
    default:
      return nullptr;
  }
}

void RecvPrizeGrats(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t item = r.u16();
  const uint8_t count = r.u8();
  const char* source = PrizeSource(r.u8());
  const std::string name = ReadName(r);
  if (!source) return;
  const std::string pieces = count > 1 ? std::to_string(count) + "pcs" : std::string();
  Banner(JoinWords({Grats(name), "by", source, "obtain", pieces, ItemName(item) + "!"}));
}

std::string SceneName(uint16_t id) {
  return SceneTable ? SceneTable->GetName(id) : std::string();
}

// An item used on a branch server; the EXP-bonus scene list, when shown,
// asks for its page again since the bonus scenes may have changed.
void RecvBranchItemUse(std::string_view payload) {
  constexpr uint16_t kLoggedItem = 34334;
  net::Reader r(payload);
  const uint8_t branch = r.u8();
  const std::string name = ReadName(r);
  // Covers both ids that follow, two bytes each, before either is read.
  r.need(4);
  const uint16_t scene = r.u16();
  const uint16_t item = r.u16();
  const std::string line = "Player [" + name + "]" + " on " + std::to_string(branch) + " branch " +
                           "[" + SceneName(scene) + "]" + " uses " + "[" + ItemName(item) + "]";
  // Every use goes to the banner, but only this one item is also kept in the log.
  if (item == kLoggedItem) AddToLog(TalkMsgForm, 0, line, kSystem);
  Banner(line);
  // Page 0 stands for no list to refresh, also when nothing is linked, and then no request is
  // sent.
  const uint32_t page = links::Ask(ChatLinks().SceneExpPage, uint32_t(0));
  if (page != 0 && FConnect) FConnect->Send(97, 0, page);
}

void RecvPlusTenGrats(std::string_view payload) {
  net::Reader r(payload);
  switch (r.u8()) {
    case 1: {
      const std::string name = ReadName(r);
      const std::string partner = ReadName(r);
      // The partner's name is always in the body; with length 0 the "Partner" part is left out.
      Banner(Grats(name) + (partner.empty() ? "" : " Partner" + partner) + ", Potential +10!");
      return;
    }
    case 2: {
      const std::string name = ReadName(r);
      r.need(2);
      Banner(Grats(name) + "'s item " + ItemName(r.u16()) + " Forged +10!");
      return;
    }
    default:
      Banner("");
  }
}

void RecvJobChangeGrats(std::string_view payload) {
  static constexpr std::array<const char*, 4> kJobs = {"Berserk", "Warrior", "Wizard", "Envoy"};
  net::Reader r(payload);
  const uint8_t job = r.u8();
  const std::string name = ReadName(r);
  // Keeps the index inside the table: job 7 maps to entry 0, "Berserk", and job 10 to entry 3,
  // "Envoy". Other jobs show nothing.
  if (job < 7 || job > 10) return;
  Banner("Grats " + name + " " + "Trans to" + " " + kJobs[job - 7]);
}

}  // namespace

// One set of switches for all callers, created on the first call. It is returned by reference, so
// a change made through it counts from the next message on.
TChatChannelSwitches& ChatChannelSwitches() {
  static TChatChannelSwitches switches;
  return switches;
}

void RegisterChatMessages(net::Dispatcher& handlers) {
  // Builds a handler that carries its kind by value, as it is called after this function has
  // returned. Five channels thus share RecvChannelLine, and message 5 calls it with kTeam.
  const auto line = [](uint8_t kind) {
    return [kind](std::string_view payload) { RecvChannelLine(kind, payload); };
  };
  handlers.on(2, 0, RecvSenderSystemLine, kChatOwner);
  handlers.on(2, 1, line(kWorld), kChatOwner);
  handlers.on(2, 2, line(kLocal), kChatOwner);
  handlers.on(2, 3, line(kWhisper), kChatOwner);
  handlers.on(2, 4, RecvGmLine, kChatOwner);
  handlers.on(2, 5, line(kTeam), kChatOwner);
  handlers.on(2, 6, line(kGuild), kChatOwner);
  handlers.on(2, 7, RecvAllianceLine, kChatOwner);
  handlers.on(2, 8, RecvChatBlock, kChatOwner);
  handlers.on(2, 9, RecvBulletin, kChatOwner);
  handlers.on(2, 10, RecvServerWideLine, kChatOwner);
  handlers.on(2, 11, RecvAnnouncement, kChatOwner);
  handlers.on(2, 12, RecvPlainSystemLine, kChatOwner);
  handlers.on(2, 14, RecvSenderSystemLine, kChatOwner);
  handlers.on(2, 15, RecvItemUseGrats, kChatOwner);
  handlers.on(2, 16, RecvGuildCityAttacked, kChatOwner);
  handlers.on(2, 17, RecvAllyCityAttacked, kChatOwner);
  handlers.on(2, 18, RecvPrizeGrats, kChatOwner);
  handlers.on(2, 19, RecvBranchItemUse, kChatOwner);
  handlers.on(2, 21, RecvPlusTenGrats, kChatOwner);
  handlers.on(2, 22, RecvJobChangeGrats, kChatOwner);
}
