/*
 * Carries out what the player does in a chat input bar: sending a typed line, choosing a channel,
 * choosing a whisper partner and recalling earlier lines. A sent line runs from SendLine through
 * the slash command and the channel's rules to Send, which puts the final text in OutText before
 * the request goes out. Channel changes end in SelectChannel, which may fall back to local chat,
 * so callers must read Channel afterwards and not assume their choice held. Marks and the menu
 * table come from virtual accessors because both bars share them, while TextBox and NameBox must
 * have been created before most operations run.
 */
#include "hud/chat_input_bar.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticon_panel.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_messages.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/world_links.h"
#include "world/world_players.h"

namespace {

constexpr uint32_t kLocalBlockMs = 8000;
constexpr uint32_t kWorldSpacingMs = 5000;
constexpr uint16_t kNoWhisperMap = 10701;
constexpr uint16_t kBeepingNpc = 22212;
constexpr uint8_t kPlainKind = 10;
constexpr uint8_t kColourOfKind = 255;

// These numbers are also indexes into the marks, kRequestMinor, kLogKind and ChannelBlocked, and
// part of the channel picture names, so renumbering one channel means changing those tables with
// it.
enum : uint8_t {
  kBarWorld = 1,
  kBarLocal = 2,
  kBarWhisper = 3,
  kBarTeam = 4,
  kBarGuild = 5,
  kBarAlliance = 6,
  kBarGm = 7,
};

// Request minor of major 2 by bar channel: team, guild, alliance and game
// master are shifted against the bar's numbers.
constexpr std::array<uint8_t, 8> kRequestMinor = {0, 1, 2, 3, 5, 6, 7, 4};
// Chat-log kind whose colour follows the settings by channel 1..5.
constexpr std::array<uint8_t, 6> kLogKind = {0, 1, 2, 3, 5, 6};

void Log(const std::string& Text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, Text, kPlainKind, kColourOfKind, 0);
}

bool OwnIsGm() {
  return LocalPlayer && IsGameMasterKind(AccountKind(int32_t(LocalPlayer->Id)));
}

// Without a local player nothing counts as banned; rules that need the player have to test for it
// themselves.
bool Banned(uint8_t Channel) {
  return LocalPlayer && LocalPlayer->ChannelBlocked[Channel] != 0;
}

// The subtraction is done in unsigned 32 bits, so it stays right when the tick counter wraps: from
// 0xFFFFFF00 to 0x00000100 gives 0x200, or 512 ms. Comparing the two ticks directly would fail
// there.
bool Elapsed(uint32_t Since, uint32_t Ms) {
  return uint32_t(GetTickCount() - Since) >= Ms;
}

// Bytes from 0x80 up are left as they are. Only the command word passes through here, so a player
// name keeps its case for the lookup.
std::string LowerAscii(std::string S) {
  for (char& c : S)
    if (uint8_t(c) < 0x80) c = char(std::tolower(uint8_t(c)));
  return S;
}

// The word starting at From up to the next blank, and where the text after
// that blank starts.
std::string NextWord(const std::string& S, size_t From, size_t& After) {
  // In "/msg Ann hi" a call from 0 answers "/msg" with After 5, and a call from 5 answers "Ann"
  // with After 9. After never exceeds the size, so a substr from it cannot throw. Two blanks in a
  // row give an empty word. From is taken by value, which lets a caller pass the same variable for
  // both positions.
  if (From >= S.size()) {
    After = S.size();
    return {};
  }
  const size_t blank = S.find(' ', From);
  if (blank == std::string::npos) {
    After = S.size();
    return S.substr(From);
  }
  After = blank + 1;
  return S.substr(From, blank - From);
}

// The outputs are reset first, so an unset hook leaves id 0 and not offline instead of values from
// an earlier lookup. Callers chain two of these with ||, and the second starts from fresh outputs.
bool LookupByName(const std::function<bool(const std::string&, uint32_t&, bool&)>& Hook,
                  const std::string& Name, uint32_t& Id, bool& Offline) {
  Id = 0;
  Offline = false;
  return Hook && Hook(Name, Id, Offline);
}

}  // namespace

// Defined here because the header only forward-declares TChatEmoticonPanel, and the unique_ptr
// needs the complete type to delete it.
TChatBarRules::~TChatBarRules() = default;

// --- Sending -----------------------------------------------------------------------------

void TChatBarRules::SendLine() {
  if (!TextBox) return;
  // A copy, since the rules and the history may clear the text box while the line is still in use.
  const std::string T = TextBox->Text;
  if (T.empty()) return;
  // Outside the world the typed line is dropped; a muted player, in contrast, keeps it in the box.
  if (!links::Ask(world::WorldLinks().InWorld, false)) {
    TextBox->Clear();
    return;
  }
  if (LocalPlayer && LocalPlayer->ChatBlocked) {
    ShowTimedMessage("Muted", 1000);
    return;
  }
  // Must run before the channel rules: "/msg" switches the bar to whisper, and the rules have to
  // judge the new channel. True means OutText already holds the message without the command and
  // the name.
  const bool slashFilled = ParseSlashCommand(T);
  bool toHistory = false;
  if (!PassesChannelRules(T, slashFilled, toHistory)) {
    // A slash command may have filled OutText before the refusal; it must not linger for a later
    // request. A refused line stays in the text box unless it goes to the history or the team rule
    // clears it.
    OutText.clear();
    if (toHistory) KeepInHistory(T);
    return;
  }
  Send(T, slashFilled);
  KeepInHistory(T);
}

bool TChatBarRules::PassesChannelRules(const std::string& T, bool SlashFilled, bool& ToHistory) {
  (void)T;
  (void)SlashFilled;
  const TChatChannelSwitches& s = ChatChannelSwitches();
  const TChatLinks& services = ChatLinks();
  // Each case answers false after telling the player why, except where speech is simply off. The
  // "return Log(...), false" form uses the comma operator: the message is issued, then false is
  // returned.
  switch (Channel) {
    case kBarWorld:
      if (Banned(kBarWorld)) return Log("Unable to type"), false;
      if (!s.World || !s.ShowWorld) return Log("World chat is off!"), false;
      // The spacing holds only while this link answers true. A tick of 0 means no line has been
      // stamped yet, so the first passes at once. The stamp is set only when a line passes, so
      // refused attempts don't lengthen the wait.
      if (links::Ask(services.InOwnCityWithCountedItem, false) && LocalPlayer) {
        const uint32_t last = LocalPlayer->LastWorldLineTick;
        if (last != 0 && !Elapsed(last, kWorldSpacingMs))
          return Log("(Reminder):Can speak every 5 seconds"), false;
        LocalPlayer->LastWorldLineTick = GetTickCount();
      }
      return true;
    case kBarLocal:
      if (!s.Local || !s.ShowLocal) return Log("Local chat is off!"), false;
      if (Banned(kBarLocal)) return Log("Unable to type"), false;
      // The block has no timer of its own; it is lifted by the first attempt made after it has run
      // out. With GmYellTime 1000, a line at tick 8999 is refused and one at 9000 clears the flag
      // and goes on to the next check.
      if (GmYellBlock) {
        if (!Elapsed(GmYellTime, kLocalBlockMs))
          return ShowTimedMessage("GM speech blocks chat for 8 sec", 2000), false;
        GmYellBlock = false;
      }
      if (SystemBlock) {
        if (!Elapsed(SystemBlockTime, kLocalBlockMs))
          return ShowTimedMessage("System blocks chat for 8 sec", 2000), false;
        SystemBlock = false;
      }
      if (LocalPlayer && LocalPlayer->SceneChatBlock)
        return ShowTimedMessage("Unable to use", 1200), false;
      if (LocalPlayer && LocalPlayer->SpeechOff) return false;
      return true;
    case kBarWhisper: {
      if (!s.Whisper || !s.ShowWhisper) return Log("Whisper chat is off!"), false;
      if (Banned(kBarWhisper)) return Log("Unable to type"), false;
      if (LocalPlayer && LocalPlayer->MapNo == kNoWhisperMap)
        return ShowTimedMessage("Temporarily unavailable here", 1200), false;
      if (!NameBox || NameBox->Text.empty()) {
        Log("Can't whisper");
        WhisperTarget = 0;
        return false;
      }
      // A name stands in the box but no partner was confirmed for it. The line is kept in the
      // history, which also empties the text box, so the player can recall it after choosing a
      // partner.
      if (WhisperTarget == 0) {
        Log("Can't whisper");
        ToHistory = true;
        return false;
      }
      // Slot 0 means the partner is not among the world's players. The friend and guild lists are
      // then asked by the name in the box, the guild list only if the friend list doesn't know it.
      bool reachable = WHumManage && WHumManage->WorldSlotById(WhisperTarget) != 0;
      if (!reachable && links::Ask(services.ServerInfoFlag, false)) {
        uint32_t id = 0;
        bool offline = false;
        reachable = LookupByName(services.FriendByName, NameBox->Text, id, offline) ||
                    LookupByName(services.GuildMemberByName, NameBox->Text, id, offline);
      }
      if (!reachable) {
        Log("This player offline");
        WhisperTarget = 0;
        return false;
      }
      return true;
    }
    case kBarTeam:
      if (!s.Team || !s.ShowTeam) return Log("Team chat is off!"), false;
      if (!LocalPlayer || !LocalPlayer->InTeam) {
        TextBox->Clear();
        Log("(Reminder): Team chat unavailable");
        // The bar moves to local chat but the line is still refused, so words meant for the team
        // are not spoken locally.
        SelectChannel(kBarLocal);
        return false;
      }
      if (Banned(kBarTeam)) return Log("Unable to type"), false;
      return true;
    case kBarGuild:
      if (!s.Guild || !s.ShowGuild) return Log("Guild chat is off!"), false;
      if (!LocalPlayer || LocalPlayer->GuildId == 0) {
        Log("(Reminder): Guild chat requires Guild");
        SelectChannel(kBarLocal);
        return false;
      }
      if (Banned(kBarGuild)) return Log("Unable to type"), false;
      return true;
    case kBarAlliance:
      // The options window keeps one display switch for world and alliance.
      if (!s.ShowWorld) return Log("Guild chat is off!"), false;
      if (Banned(kBarAlliance)) return Log("Unable to type"), false;
      return true;
    case kBarGm:
      if (!OwnIsGm()) return ShowTimedMessage("GM chat deleted", 2000), false;
      if (Banned(kBarGm)) return Log("Can't use GM chat"), false;
      return true;
    default:
      return false;
  }
}

void TChatBarRules::Send(const std::string& T, bool SlashFilled) {
  // After a successful "/msg" OutText already holds the bare message; copying T over it would send
  // the command and the name as well.
  if (!(Channel == kBarWhisper && SlashFilled)) OutText = T;
  if (LocalPlayer && LocalPlayer->NpcId() == kBeepingNpc) OutText += "Beep";
  // Masking comes after the suffix is added and before the request and the world and local log
  // lines, so those use the same masked text.
  OutText = links::Ask(ChatLinks().MaskBannedWords, OutText, OutText);
  // kLogKind ends at channel 5, so the range test also keeps the index inside it. A colour number
  // of 0 leaves the log's colour unchanged.
  if (Channel >= kBarWorld && Channel <= kBarGuild) {
    const uint8_t number = ChannelColourOfKind(kLogKind[Channel]);
    if (TTalkMsgForm* log = PartnerLog(); log && number != 0)
      log->SetKindColor(kLogKind[Channel], number);
  }
  // The request carries no text argument: OutText must be complete by now and is cleared only at
  // the end. Guild, channel 5 on the bar, goes out as minor 6, and the game master channel 7 as
  // minor 4.
  if (FConnect) FConnect->Send(2, kRequestMinor[Channel], 0);
  const uint32_t own = LocalPlayer ? LocalPlayer->Id : 0;
  if (TalkMsgForm) {
    // World, local and game master lines are added to the log here under the player's own id; no
    // log line is added here for the other channels.
    if (Channel == kBarWorld) TalkMsgForm->AddMessage(own, OutText, 1, kColourOfKind, 0);
    if (Channel == kBarLocal) TalkMsgForm->AddMessage(own, OutText, 2, kColourOfKind, 0);
    if (Channel == kBarGm) TalkMsgForm->AddMessage(own, T, 4, kColourOfKind, 0);
  }
  OutText.clear();
}

void TChatBarRules::KeepInHistory(const std::string& T) {
  // With 10 lines kept, the oldest is erased, leaving 9; the count stays 10 and the push brings
  // the list back to 10. The erase must come before the push to hold that limit.
  if (int32_t(History.size()) < kHistoryLines) {
    HistoryCount += 1;
  } else {
    History.erase(History.begin());
    HistoryCount = kHistoryLines;
  }
  // A count left over from before a reset never runs past the list.
  HistoryCount = std::min(HistoryCount, int32_t(History.size()) + 1);
  // The position is 1-based and now stands on the line about to be added, so the count has to be
  // settled first.
  HistoryPos = HistoryCount;
  History.push_back(T);
  TextBox->Clear();
}

// False does not mean the line is refused: an unknown command such as "/abc" goes on as ordinary
// text on the current channel. For "/msg" with an unknown name the bar is already on whisper with
// target 0, and the whisper rules then refuse the line.
bool TChatBarRules::ParseSlashCommand(const std::string& T) {
  if (T.empty() || T[0] != '/') return false;
  size_t after = 0;
  const std::string command = LowerAscii(NextWord(T, 0, after));
  if (command != "/msg") return false;
  const std::string name = NextWord(T, after, after);
  const std::string rest = T.substr(after);
  SelectChannel(kBarWhisper);
  const TWorldPlayer* p =
      WHumManage && !name.empty() ? WHumManage->WorldPlayerByName(name) : nullptr;
  if (!p) {
    WhisperTarget = 0;
    return false;
  }
  OutText = rest;
  WhisperTarget = p->Id;
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, "Whisper to " + name, 4, kColourOfKind, 0);
  return true;
}

// --- Channels ----------------------------------------------------------------------------

uint8_t TChatBarRules::MarkedChannel() {
  // Entry 0 of the marks is unused, which leaves 0 free to mean that no channel is marked.
  const std::array<uint8_t, 8>& marks = Marks();
  for (uint8_t c = 1; c <= 7; ++c)
    if (marks[c]) return c;
  return 0;
}

void TChatBarRules::ShowChannelPicture(uint8_t C) {
  if (!ChannelButton) return;
  // Painted every frame: the picture is looked up again only when it changes.
  std::string name = "btn_channel_" + std::to_string(C) + "_1";
  if (ChannelButton->PictureName == name) return;
  ChannelButton->PictureName = std::move(name);
  ChannelButton->PictureIndex = -1;
}

void TChatBarRules::Focus(TFq_GrBasic* Control) {
  if (TFq_HInputDevice* device = Device()) device->SetFocusObject(Control);
}

// Marks, picture and Channel change together at the end, once the channel's condition has been
// met. A refusal calls this again for local chat and returns, and local chat has no condition, so
// the fallback goes one level deep.
void TChatBarRules::SelectChannel(uint8_t C) {
  if (C < kBarWorld || C > kBarGm) return;
  // The name box is locked first and opened again only for whisper. The main bar also hides it on
  // other channels; the detached bar leaves its visibility alone.
  NameBox->ReadOnly = true;
  if (!IsDetachedBar()) NameBox->Visible = false;
  // Leaving whisper forgets the partner. Choosing whisper keeps the current target, which
  // SetWhisperTarget relies on, as it sets the target before calling here.
  if (C != kBarWhisper) {
    NameBox->Clear();
    WhisperTarget = 0;
  }
  switch (C) {
    case kBarWhisper:
      NameBox->ReadOnly = false;
      NameBox->Visible = true;
      Focus(NameBox);
      break;
    case kBarTeam:
      if (!LocalPlayer || LocalPlayer->TeamRole == 0) {
        Log("(Reminder): Team chat requires Party");
        SelectChannel(kBarLocal);
        return;
      }
      break;
    case kBarGuild:
      if (!LocalPlayer || LocalPlayer->GuildId == 0) {
        Log("(Reminder): Guild chat requires join a Guild");
        SelectChannel(kBarLocal);
        return;
      }
      break;
    case kBarAlliance:
      if (!links::Ask(ChatLinks().InAlliance, false)) {
        SelectChannel(kBarLocal);
        return;
      }
      break;
    case kBarGm:
      if (OwnIsGm()) {
        SelectChannel(kBarLocal);
        return;
      }
      break;
    default:
      break;
  }
  Marks() = {};
  Marks()[C] = 1;
  ShowChannelPicture(C);
  Channel = C;
}

// The mark and picture set first are provisional. For a saved guild channel and a player without a
// guild, SelectChannel falls back and marks 2, local chat, in place of 5.
void TChatBarRules::SetChannelButton(uint8_t C) {
  if (C < kBarWorld || C > kBarGm) return;
  Marks() = {};
  Marks()[C] = 1;
  ShowChannelPicture(C);
  SelectChannel(C);
}

void TChatBarRules::NextChannel() {
  // Stepping is refused while the menu is open. Only channels 1 to 5 take part, and 5 is followed
  // by 1; with alliance, game master or nothing marked, the call does nothing.
  if (ChannelMenuOpen()) return;
  const uint8_t m = MarkedChannel();
  if (m < kBarWorld || m > kBarGuild) return;
  const uint8_t next = m == kBarGuild ? uint8_t(kBarWorld) : uint8_t(m + 1);
  ShowChannelPicture(next);
  SelectChannel(next);
}

void TChatBarRules::FillMenu() {
  std::array<uint8_t, 8>& table = MenuTable();
  const std::array<uint8_t, 8>& marks = Marks();
  // Entries are numbered from 1 and take the unmarked channels in rising order. With local chat
  // (2) marked, entries 1 to 5 stand for channels 1, 3, 4, 5 and 6. With none of 1 to 6 marked,
  // they are 1 to 5 and the alliance has no entry.
  int32_t i = 1;
  for (uint8_t n = 1; n <= 6 && i <= 5; ++n) {
    if (marks[n]) continue;
    table[size_t(i)] = n;
    if (TFq_FixedButton* b = MenuButtons[size_t(i)]) {
      b->PictureName = "btn_channel_" + std::to_string(n) + "_1";
      b->PictureIndex = -1;
    }
    ++i;
  }
}

bool TChatBarRules::ChannelMenuOpen() const {
  return MenuFrame && MenuFrame->Visible;
}

void TChatBarRules::ToggleChannelMenu() {
  if (!MenuFrame) return;
  const bool open = !MenuFrame->Visible;
  MenuFrame->Visible = open;
  for (int32_t i = 1; i <= 5; ++i)
    if (MenuButtons[size_t(i)]) MenuButtons[size_t(i)]->Visible = open;
  // The entries depend on which channel is marked, so they are worked out anew at each opening.
  if (open) {
    FillMenu();
    PlaceMenuFrame(links::Ask(ChatLinks().InAlliance, false));
  }
}

void TChatBarRules::ChannelMenuClick(int32_t I) {
  if (I < 1 || I > 5) return;
  const uint8_t c = MenuTable()[size_t(I)];
  // An entry that was never filled holds 0 and is turned away here, before the marks are cleared.
  if (c < kBarWorld || c > kBarGm) return;
  Marks() = {};
  for (int32_t i = 1; i <= 5; ++i)
    if (MenuButtons[size_t(i)]) MenuButtons[size_t(i)]->Visible = false;
  Marks()[c] = 1;
  ShowChannelPicture(c);
  SelectChannel(c);
  if (MenuFrame) MenuFrame->Visible = false;
  if (IsDetachedBar() && c != kBarWhisper && RecentPanel) RecentPanel->Visible = false;
}

// --- Whisper partner ---------------------------------------------------------------------

void TChatBarRules::SetWhisperTarget(uint32_t Id) {
  if (Id == 0) return;
  // Choosing the current partner again does nothing. The main bar also requires a name in the box:
  // with the box empty it goes through the whole selection to fill it again.
  if (IsDetachedBar() ? Id == WhisperTarget : Id == WhisperTarget && !NameBox->Text.empty()) return;
  if (LocalPlayer && Id == LocalPlayer->Id) {
    WhisperTarget = 0;
    return;
  }
  if (IsGameMasterKind(AccountKind(int32_t(Id)))) {
    SelectChannel(kBarGm);
    return;
  }
  const TChatLinks& services = ChatLinks();
  std::string name = WHumManage ? WHumManage->NameById(Id) : std::string();
  // A player outside the world has no name there, so the friend list is asked, then the guild
  // list.
  if (name.empty() && links::Ask(services.ServerInfoFlag, false)) {
    name = links::Ask(services.FriendName, std::string(), Id);
    if (name.empty()) name = links::Ask(services.GuildListName, std::string(), Id);
  }
  // The partner changes only once its name is known, so a line never goes
  // to a player other than the one the name box shows.
  if (name.empty()) return;
  WhisperTarget = Id;

  if (TTalkMsgForm* log = PartnerLog()) {
    // LineClicked suppresses the notice for one change of partner and is used up below, so the
    // next change is announced again.
    if (!log->LineClicked) {
      std::string notice = "Whisper <<" + name + ">>";
      if (OwnIsGm()) notice += "(" + std::to_string(Id) + ")";
      log->AddMessage(Id, notice, kPlainKind, kColourOfKind, 0);
    }
    log->LineClicked = false;
  }
  Marks() = {};
  Marks()[kBarWhisper] = 1;
  ShowChannelPicture(kBarWhisper);
  // This moves the focus to the name box, so the later focus on the text box must stay after it
  // for the player to type the message straight away. The name is also written after this call.
  SelectChannel(kBarWhisper);
  AddRecentWhisperName(name, true);
  NameBox->SetText(name);
  NameBox->ReadOnly = false;
  AfterWhisperTarget();
  Focus(TextBox);
  Channel = kBarWhisper;
}

void TChatBarRules::ConfirmWhisperName() {
  const std::string name = NameBox->Text;
  if (name.empty()) {
    Log("Can't whisper");
    WhisperTarget = 0;
    return;
  }
  // A player in the world is taken first; the friend and guild lists serve only when the name is
  // not found there. A known but offline player gets a refusal of its own, and a failed search
  // clears both target and name.
  if (const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr) {
    SetWhisperTarget(p->Id);
    return;
  }
  const TChatLinks& services = ChatLinks();
  std::string refusal = "<<Unable to whisper>>";
  if (links::Ask(services.ServerInfoFlag, false)) {
    uint32_t id = 0;
    bool offline = false;
    if (LookupByName(services.FriendByName, name, id, offline) ||
        LookupByName(services.GuildMemberByName, name, id, offline)) {
      if (!offline) {
        SetWhisperTarget(id);
        return;
      }
      refusal = "Player offline";
    }
  }
  Log(refusal);
  WhisperTarget = 0;
  NameBox->Clear();
}

void TChatBarRules::ResizeRecentPanel() {
  if (!RecentNames || !RecentPanel) return;
  const int32_t lines = RecentNames->Count();
  // Each name takes 20 pixels, with 12 more for the panel: three names ask for a height of 72 and
  // a list of 60. Top is minus the height, so the panel grows upward and its lower edge stays at
  // 0.
  RecentPanel->SetSize(RecentPanel->Width, 20 * lines + 12);
  RecentPanel->Top = -RecentPanel->Height;
  // The list's row count follows its height, or the names are never drawn.
  RecentNames->SetHeight(20 * lines);
  if (lines == 0) RecentPanel->Visible = false;
}

// The list runs from oldest to newest, and ToFront means the last line. Adding C to A, B gives A,
// B, C with ToFront and A, C, B without. A name already listed is moved to the end with ToFront
// and otherwise left where it is.
void TChatBarRules::AddRecentWhisperName(const std::string& Name, bool ToFront) {
  if (!RecentNames || Name.empty()) return;
  const std::vector<std::string>& lines = RecentNames->Lines;
  const auto at = std::find(lines.begin(), lines.end(), Name);
  if (at == lines.end()) {
    if (ToFront || lines.empty()) {
      RecentNames->AddLine(Name, "", "");
    } else {
      // Just before the newest, which stays next to the name box.
      const std::string newest = lines.back();
      RecentNames->DeleteLine(RecentNames->Count() - 1);
      RecentNames->AddLine(Name, "", "");
      RecentNames->AddLine(newest, "", "");
    }
    if (RecentNames->Count() > kRecentNames) RecentNames->DeleteLine(0);
  } else if (ToFront) {
    RecentNames->DeleteLine(int32_t(at - lines.begin()));
    RecentNames->AddLine(Name, "", "");
  }
  ResizeRecentPanel();
}

void TChatBarRules::RemoveRecentWhisperName(const std::string& Name) {
  if (!RecentNames) return;
  const std::vector<std::string>& lines = RecentNames->Lines;
  const auto at = std::find(lines.begin(), lines.end(), Name);
  if (at == lines.end()) return;
  RecentNames->DeleteLine(int32_t(at - lines.begin()));
  ResizeRecentPanel();
}

void TChatBarRules::RecentNameClick(int32_t Line) {
  if (!RecentNames || Line < 0 || Line >= RecentNames->Count()) return;
  // In the detached bar, clicks on the names are ignored while the emoticon panel is shown.
  if (IsDetachedBar() && Emoticons && Emoticons->PanelShown()) return;
  const std::string name = RecentNames->Lines[size_t(Line)];
  // A name that already stands in the box is not confirmed again. The main bar closes the list
  // after a click; the detached bar keeps it open.
  if (name != NameBox->Text) {
    NameBox->SetText(name);
    ConfirmWhisperName();
  }
  if (!IsDetachedBar() && RecentPanel) RecentPanel->Visible = false;
}

void TChatBarRules::TextBoxClick() {
  // Clicking into the text box confirms the typed name just as Enter in the name box does. The
  // focus goes to the text box even when the name was refused.
  if (Channel == kBarWhisper && !NameBox->Text.empty()) {
    ConfirmWhisperName();
    Focus(TextBox);
  }
}

// --- History -----------------------------------------------------------------------------

void TChatBarRules::HistoryPrevious() {
  if (HistoryCount == 0) return;
  // Nothing kept (a reset emptied the list): nothing to show.
  if (History.empty()) {
    HistoryCount = HistoryPos = 0;
    return;
  }
  // Steps back and wraps from the oldest line to the last: with three lines and position 1 it
  // becomes 0, then 3, and shows History[2].
  HistoryPos -= 1;
  if (HistoryPos <= 0) HistoryPos = HistoryCount;
  if (HistoryPos - 1 < int32_t(History.size())) {
    TextBox->SetText(History[size_t(HistoryPos - 1)]);
    return;
  }
  // Reached when the position lies past the kept lines. The oldest line is shown and the counts
  // are rebuilt from the list, so the next step starts from a valid position.
  TextBox->SetText(History.front());
  HistoryCount = std::min(int32_t(History.size()), kHistoryLines);
  HistoryPos = 1;
}

void TChatBarRules::HistoryNext() {
  if (HistoryCount == 0) return;
  if (History.empty()) {
    HistoryCount = HistoryPos = 0;
    return;
  }
  HistoryPos += 1;
  if (HistoryPos > HistoryCount) HistoryPos = 1;
  if (HistoryPos - 1 < int32_t(History.size())) {
    TextBox->SetText(History[size_t(HistoryPos - 1)]);
    return;
  }
  // The counterpart of the recovery in HistoryPrevious, ending on the newest line instead of the
  // oldest.
  TextBox->SetText(History.back());
  HistoryCount = std::min(int32_t(History.size()), kHistoryLines);
  HistoryPos = HistoryCount;
}

// --- Blocks, blink, reset ----------------------------------------------------------------

void TChatBarRules::NoteGmYell() {
  if (OwnIsGm()) return;
  // Each further call restarts the 8 seconds. The flag is kept apart from the tick because a tick
  // of 0 is a valid time.
  GmYellBlock = true;
  GmYellTime = GetTickCount();
}

void TChatBarRules::NoteSystemBlock() {
  if (OwnIsGm()) return;
  SystemBlock = true;
  SystemBlockTime = GetTickCount();
}

void TChatBarRules::StopBlinkIfAllRead() {
  if (!Blinking) return;
  if (links::Ask(ChatLinks().AnyUnreadMessage, false)) return;
  if (TChatBarRules* bar = ChatInUse().Bar) bar->StopBlink();
}

void TChatBarRules::StepNoticeFrame() {
  if (!Blinking) {
    NoticeFrame = 0;
    return;
  }
  const uint32_t now = GetTickCount();
  // The frame flips between 0 and 1, at most once per paint however long the pause was. With an
  // interval of 800 and the last swap at 1000, a paint at 1790 keeps the frame, and one at 1810
  // flips it and counts on from 1810.
  if (Elapsed(NoticeLastSwap, NoticeInterval)) {
    NoticeFrame ^= 1;
    NoticeLastSwap = now;
  }
}

void TChatBarRules::ResetBar() {
  Blinking = false;
  TextBox->Clear();
  if (RecentNames) RecentNames->Clear();
  // Must follow the clearing of the names: with no lines left, the resize also hides the panel.
  ResizeRecentPanel();
  NameBox->Clear();
  // Local chat also drops the whisper partner. The 8-second blocks are not touched by a reset.
  SelectChannel(kBarLocal);
  History.clear();
  // The counts go with the lines, so the history keys find nothing.
  HistoryCount = HistoryPos = 0;
}

bool TChatBarRules::TextBoxHasFocus() const {
  const TFq_HInputDevice* device = Device();
  return device && TextBox && device->FFocusedObject == TextBox;
}

void TChatBarRules::EmoticonMouseDown(int32_t X, int32_t Y) {
  if (Emoticons) Emoticons->EmoticonMouseDown(X, Y);
}

void TChatBarRules::EmoticonMouseUp(int32_t X, int32_t Y) {
  if (Emoticons) Emoticons->EmoticonMouseUp(X, Y);
}
