/*
 * Turns incoming chat messages into labelled, coloured lines and routes them between the main log,
 * the world log and a detached copy of each. AddMessage first passes the message to the detached
 * twin, then filters the sender, builds the line by kind, hands it to ChatList and lets KeepView
 * settle the scroll position. Announcements arrive in pieces and are gathered in PendingText until
 * "#end"; together with flagged system lines they feed the ticker queue of the talk log. The rest
 * switches display modes, lock, world separation and colours, with the subsystems above reached
 * through ChatLinks.
 */
#include "hud/chat_log.h"

#include <algorithm>

#include "actors/base_player.h"
#include "actors/head_text.h"
#include "data/map_rules.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_copy_form.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_size_button.h"
#include "hud/chat_window.h"
#include "hud/system_form.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "world/world_players.h"

// Each of these may be null, so every use here tests the pointer first. AddMessage also compares
// them with this to learn which log it is running in.
TTalkMsgForm* TalkMsgForm = nullptr;
TWorldMsgForm* WorldMsgForm = nullptr;
TTalkMsgForm* DetachedTalkMsgForm = nullptr;
TTalkMsgForm* DetachedWorldMsgForm = nullptr;
// The flag carries no information; initialising it is what makes the call run at program start.
// The same holds for the three below.
[[maybe_unused]] const bool kTrackedTalkMsgForm =
    platform::TrackSingleton("TalkMsgForm", TalkMsgForm);
[[maybe_unused]] const bool kTrackedWorldMsgForm =
    platform::TrackSingleton("WorldMsgForm", WorldMsgForm);
[[maybe_unused]] const bool kTrackedDetachedTalkMsgForm =
    platform::TrackSingleton("DetachedTalkMsgForm", DetachedTalkMsgForm);
[[maybe_unused]] const bool kTrackedDetachedWorldMsgForm =
    platform::TrackSingleton("DetachedWorldMsgForm", DetachedWorldMsgForm);

namespace {

constexpr uint32_t kSpeakerLookItem = 23100;
constexpr size_t kSpeakerLookSlot = 6;  // the seventh look slot
constexpr uint8_t kAllSpeaker = 3;

// The kind of chat item the local player wears (3: the whole server hears).
uint8_t SpeakerItemKind() {
  return LocalPlayer ? LocalPlayer->WornChatItemKind() : 0;
}
// Each ticker text runs for several seconds, twice, and nothing runs during
// a mini-game, so a flood of system lines would queue without end: past
// this many the oldest waiting text gives way (the running one stays).
constexpr size_t kMaxTickerTexts = 20;
// An announcement is a few lines; pieces that never meet "#end" stop
// adding to it here (they are still shown in the log).
constexpr size_t kMaxAnnouncementBytes = 2048;

// Entry 0 is the running text, so the erase takes entry 1, the oldest one still waiting. With the
// limit at 20 that entry exists whenever the erase is reached.
void QueueForTicker(std::vector<std::string>& queue, std::string text) {
  if (queue.size() >= kMaxTickerTexts) queue.erase(queue.begin() + 1);
  queue.push_back(std::move(text));
}

// The min keeps the unsigned subtraction from wrapping once the text is full. With 2040 bytes
// pending, room is 8, so at most 8 bytes of the piece are added, and fewer if the cut would split
// a two-byte character.
void AddAnnouncementPiece(std::string& pending, const std::string& piece) {
  const size_t room = kMaxAnnouncementBytes - std::min(pending.size(), kMaxAnnouncementBytes);
  pending.append(piece, 0, size_t(TFq_CharMsg::CutPosition(piece, int32_t(room))));
}
// Colour kind -> entry of the colour table; kind 9 keeps 0.
constexpr std::array<int8_t, 12> kKindColourEntry = {7, 1, 9, 0, 10, 6, 4, 5, 2, -1, 7, 7};

TFq_FixedButton* NewButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                           int32_t w, int32_t h, const std::string& hint = {}) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  if (!hint.empty()) {
    b->SetHint(hint);
    b->ShowHint = true;
  }
  return b;
}

void SetButtonPicture(TFq_FixedButton& b, const std::string& name) {
  b.PictureName = name;
  b.PictureIndex = -1;
}

// The first two characters of a name, a Big5 pair counting as one.
std::string FirstTwoCharacters(const std::string& s) {
  size_t i = 0;
  for (int32_t c = 0; c < 2 && i < s.size(); ++c)
    i += uint8_t(s[i]) >= 0x80 && i + 1 < s.size() ? 2 : 1;
  return s.substr(0, i);
}

// Id 0 marks a system line, so it never counts as the player's own, even if the local character's
// id were still 0.
bool IsOwnId(uint32_t id) {
  return id != 0 && LocalPlayer && LocalPlayerBase()->CharId == id;
}

std::string WorldPlayerName(uint32_t id) {
  return WHumManage ? WHumManage->NameById(id) : std::string();
}

// The detached logs talk to the detached window's bar, the others to the
// game screen's.
TChatBarRules* BarOf(const TTalkMsgForm* log) {
  return log && log->IsDetached() ? static_cast<TChatBarRules*>(DetachedInputBar)
                                  : static_cast<TChatBarRules*>(InputBar);
}

}  // namespace

// Children are created after SetSize because several take their place from Width and Height: the
// down button sits at 86 - 14 = 72. LayoutControls comes last, when all the controls it may place
// exist.
TTalkMsgForm::TTalkMsgForm() {
  ClassTag = "TTalkMsgForm";
  SetPosition(0, int32_t(ScreenHeight) - 136);
  SetSize(473, 86);
  SetBorders(66, 38, 90, 36);
  // The main chat log belongs to the always-present set that Esc passes over;
  // the world log and the detached logs below reset this.
  EscRole = TEscRole::AlwaysPresent;

  ChatList = new TFq_CharMsg(this);
  ChatList->SetColor(0xFFFFFF);
  ChatList->SetHint("Double LMB on name to DM, RMB to copy");
  ChatList->ShowHint = !IsWorldLog();
  ChatList->TopAligned = false;
  // Starts without mouse hits; ApplyDisplayMode turns them on when mode 0 is applied.
  ChatList->NoHit = true;
  ChatList->OnLineDblClick = [this](int32_t line) { DblClickName(line); };
  ChatList->OnCopyLine = [this](TFq_CharMsg&, int32_t line, int32_t x, int32_t y) {
    // The detached logs use the copy window of their own window.
    TTalkForm* copy = IsDetached() ? DetachedTalkCopyForm : TalkCopyForm;
    if (!copy) return;
    // The source log, line and place are set before Toggle, so the copy window already has them
    // when it changes visibility.
    copy->FromWorldLog = IsWorldLog() || this == DetachedWorldMsgForm;
    copy->SetLine(line);
    copy->MoveTo(x, y);
    copy->Toggle();
  };

  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPosition(1, 32);
  ScrollBar->Width = 11;
  ScrollBar->SetThumbPicture("bar_H4_1", 0, 0, 11, 16);
  ScrollBar->Focusable = false;
  ScrollBar->SetThumbMargins(7, 16);
  ChatList->AttachScrollBar(ScrollBar);

  UpButton = NewButton(this, "Btn_ArrowUp_1_1", 2, 17, 11, 13);
  UpButton->OnLeftUp = [this] { ChatList->ScrollUp(); };
  DownButton = NewButton(this, "Btn_ArrowDn_1_1", 2, Height - 14, 11, 13);
  DownButton->OnLeftUp = [this] { ChatList->ScrollDown(); };
  LockButton = NewButton(this, "Btn_MsgLock_1", 2, 2, 12, 13);
  LockButton->OnLeftUp = [this] { ToggleLock(); };
  ModeButton = NewButton(this, "Btn_Transition_1", 12, Height - 13, 12, 13, "Switch chatbox mode");
  ModeButton->OnLeftUp = [this] { SwitchMode(); };
  ResizeHandle = new TFq_SizeBtn(this);
  ResizeHandle->SetPicture("Btn_Resize_1", Width - 16, 0, 15, 15, true, 0, 0, 15, 15);
  ResizeHandle->SetHint("Change chatbox size");
  ResizeHandle->ShowHint = true;
  ResizeHandle->Visible = false;
  // Runs after the handle has changed the size: the controls are placed anew first, then
  // AfterResize follows.
  ResizeHandle->OnResized = [this] {
    LayoutControls();
    AfterResize();
  };
  SeparateButton = NewButton(this, "Btn_ZoomIn", 24, Height - 17, 17, 17, "Separate World");
  SeparateButton->OnLeftUp = [this] { ToggleSeparateWorld(); };

  // SetKindColor writes through ChatList, so this loop has to come after the list is created.
  for (size_t kind = 0; kind < kKindColourEntry.size(); ++kind)
    if (kKindColourEntry[kind] >= 0) SetKindColor(uint8_t(kind), uint8_t(kKindColourEntry[kind]));
  SetWindowPicture(Pictures[0]);
  SetBackground(0);
  LayoutControls();
}

// --- Adding a message -----------------------------------------------------------------

void TTalkMsgForm::AddMessage(uint32_t SenderId, const std::string& Text, uint8_t Kind,
                              uint8_t ColorKind, uint8_t Flag) {
  const TChatLinks& services = ChatLinks();
  if (this == TalkMsgForm && DetachedTalkMsgForm && DetachedTalkMsgForm != this) {
    DetachedTalkMsgForm->AddMessage(SenderId, Text, Kind, ColorKind, Flag);
  } else if (this == WorldMsgForm && DetachedWorldMsgForm && DetachedWorldMsgForm != this) {
    DetachedWorldMsgForm->AddMessage(SenderId, Text, Kind, ColorKind, Flag);
  }

  const bool detached = IsDetached();
  // While world chat is separated these reach the detached world log
  // through the main world log.
  if (detached && !IsWorldLog() && TalkMsgForm && TalkMsgForm->WorldSeparated &&
      (Kind == 0 || Kind == 1 || Kind == 11)) {
    return;
  }

  const bool own = IsOwnId(SenderId);
  std::string name;
  if (own) {
    name = LocalPlayerBase()->Name;
    // On the interserver the player's own name gets a short home server tag, so a tag "S1x" and
    // the name "Ann" give "[S1]Ann". The detached logs leave it out.
    if (!detached && PlayingOnInterserver()) {
      name = "[" + FirstTwoCharacters(ServerTagOf(LocalPlayerBase()->HomeServer)) + "]" + name;
    }
  } else {
    name = WorldPlayerName(SenderId);
  }
  // With no hook set the answer is false and the sender's lines are shown.
  if (links::Ask(services.IsBlockedSender, false, SenderId)) return;
  // The world's player list may not know the sender; the friend list is asked next, then the guild
  // list. If all fail the name stays empty and the line keeps only its label.
  if (name.empty() && links::Ask(services.ServerInfoFlag, false)) {
    name = links::Ask(services.FriendName, std::string(), SenderId);
    if (name.empty()) name = links::Ask(services.GuildListName, std::string(), SenderId);
  }

  // The hand-over tests the kind as given, before the line is built, so
  // the world log alone keeps the announcement state.
  if (this == TalkMsgForm && WorldSeparated && WorldMsgForm &&
      (Kind == 0 || Kind == 1 || Kind == 11)) {
    // Flag is passed as 0, so a message handed over this way is not queued for the ticker by the
    // world log or its detached twin.
    WorldMsgForm->AddMessage(SenderId, Text, Kind, ColorKind, 0);
    return;
  }

  const uint8_t account = AccountKind(int32_t(SenderId));
  // Account kinds 105 to 107 are shown as "Cupid" plus the id instead of their name in kinds 1 to
  // 3.
  const bool gm = account >= 105 && account <= 107;
  const std::string id = std::to_string(SenderId);
  std::string line;
  switch (Kind) {
    case 0:
      if (SenderId == 0) {
        line = "(System):" + Text;
        if (!detached && Text.find("Congratulations ") != std::string::npos)
          CongratulationSeen = true;
      } else {
        line = Text;
      }
      break;
    case 1:
      if (gm) {
        line = "Cupid" + id + " Yells" + ":" + Text;
        if (TChatBarRules* bar = BarOf(this)) bar->NoteGmYell();
      } else {
        const bool all = own && SpeakerItemKind() == kAllSpeaker;
        line = (all ? "(All)" : "(World)") + name + ":" + Text;
      }
      break;
    case 2:
      if (gm) {
        line = "(Local)Cupid" + id + " Mutter" + ":" + Text;
      } else if (own &&
                 LocalPlayerBase()->EquipLooks[kSpeakerLookSlot].ItemId == kSpeakerLookItem) {
        line = "(World)" + name + ":" + Text;
        // The player's own local line is relabelled as a world line when the look item is worn.
        // Changing Kind also gives it colour kind 1 when ColorKind is 255, and lets the world log
        // test further down see it.
        Kind = 1;
      } else {
        line = "(Local)" + name + ":" + Text;
      }
      break;
    case 3:
      line = gm ? "(GM)Cupid" + id + "Whisper" + ":" + Text : "(Whisp)" + name + ":" + Text;
      // Only senders other than the player are noted, so the recent names are people who can be
      // answered.
      if (TChatBarRules* bar = BarOf(this); bar && !own) bar->AddRecentWhisperName(name, false);
      break;
    case 4:
      line = "(GM)" + name + ":" + Text;
      break;
    case 5:
      line = "(Team)" + name + ":" + Text;
      break;
    case 6:
      line = "(Guild)" + name + ":" + Text;
      break;
    case 7:
    case 10:
      line = Text;
      break;
    case 11:
      // Only the first piece gets the label and empties PendingText; later pieces are shown bare
      // until one contains "#end".
      if (!Announcing) {
        line = "(Announce):" + Text;
        Announcing = true;
        PendingText.clear();
      } else {
        line = Text;
      }
      break;
    default:
      line = name;
      break;
  }

  int32_t added = 0;
  if (gm) {
    // Lines from these accounts use colour kind 4 whatever ColorKind says, and pass by the ticker
    // and announcement handling below.
    added = ChatList->AddText(line, 4, true, SenderId, detached);
  } else {
    // The detached pair runs its own ticker.
    TTalkMsgForm* owner = detached ? DetachedTalkMsgForm : TalkMsgForm;
    // World logs queue into the talk log of their own pair, so one ticker serves both. If that log
    // does not exist, the queue of this log is used.
    TTalkMsgForm& tickerOwner = owner ? *owner : *this;
    uint8_t colourKind = 0;
    if (Kind == 11) {
      const size_t end = line.find("#end");
      if (end != std::string::npos) {
        // The marker and whatever follows it are dropped. Pieces "Server " and "closes#end" show
        // as two lines and reach the ticker as the single text "(Announce):Server closes". The
        // Flag of this last piece alone decides whether it is queued.
        line.erase(end);
        AddAnnouncementPiece(PendingText, line);
        if (Flag) QueueForTicker(tickerOwner.TickerQueue, PendingText);
        PendingText.clear();
        Announcing = false;
      } else {
        AddAnnouncementPiece(PendingText, line);
      }
      colourKind = 11;
    } else {
      // ColorKind 255 with Kind 6 gives colour kind 6; any other ColorKind is taken as it is.
      colourKind = ColorKind == 255 ? Kind : ColorKind;
      if (Kind == 0 && Flag) QueueForTicker(tickerOwner.TickerQueue, line);
    }
    // A message that came in as kind 1 was already handed over above, so what gets here is a local
    // line turned into kind 1. It goes to the world log as a finished line, because AddMessage
    // would label it again, and the return keeps it out of the main log.
    if (this == TalkMsgForm && Kind == 1 && WorldSeparated && own && WorldMsgForm &&
        SpeakerItemKind() == kAllSpeaker) {
      WorldMsgForm->AddWorldLine(line, colourKind, SenderId, true);
      return;
    }
    added = ChatList->AddText(line, colourKind, true, SenderId, detached);
  }

  KeepView(own, added);
}

// Must run after AddText, since it relies on the new line count and on Added. Unlocked, the view
// follows the newest line. The player's own message also releases the lock, though not while the
// thumb is held, because that case returns first.
void TTalkMsgForm::KeepView(bool Own, int32_t Added) {
  // A held thumb stays where the player holds it; in the detached window
  // only while that window has the focus.
  if (ScrollBar->Dragging && !(IsDetached() && !(Form6 && Form6->Active))) return;
  if (!Locked) {
    ChatList->ScrollToEnd();
  } else if (Own) {
    ToggleLock();
    ChatList->ScrollToEnd();
  } else {
    // Locked: the same lines stay in view while the oldest are dropped.
    const int32_t limit = MemoryMode == ShortMemory ? 20 : 100;
    // Below the limit nothing has been dropped and the top index still fits. At 99 lines with
    // TopIndex 40, a message of 2 lines moves it to 38, where the same text now stands.
    if (ChatList->Count() >= limit - 1) ChatList->SetTopIndex(ChatList->TopIndex - Added);
  }
}

void TTalkMsgForm::ClearLines() {
  ChatList->ClearAll();
}

// Also drops the ticker's current and waiting texts and any half-gathered announcement, which
// ClearLines leaves alone. The shop messages belong to the main window, so a detached log does not
// touch them.
void TTalkMsgForm::ClearAll() {
  ClearLines();
  PendingText.clear();
  TickerSource.clear();
  TickerText.clear();
  TickerQueue.clear();
  if (!IsDetached()) links::Call(ChatLinks().ClearShopMessages);
}

// --- Looks and switches -----------------------------------------------------------------

void TTalkMsgForm::SetKindColor(uint8_t Kind, uint8_t Index) {
  // An index past the table is ignored and the kind keeps its colour.
  if (Index >= TextColors.size()) return;
  ChatList->SetKindColor(Kind, TextColors[Index]);
}

// Resetting the index makes the name be looked up afresh. The source size follows the picture and
// changes only when the lookup succeeds; an empty name leaves the window without a picture.
void TTalkMsgForm::SetWindowPicture(const std::string& Name) {
  PictureName = Name;
  PictureIndex = -1;
  SrcX = SrcY = 0;
  if (!Name.empty() && ResolvePicture()) {
    SrcW = PicDB->PicWidth(PictureIndex);
    SrcH = PicDB->PicHeight(PictureIndex);
  }
}

void TTalkMsgForm::SetBackground(uint8_t N) {
  if (N > 2 || IsDetached()) return;
  BackgroundNo = N;
  // When the current mode shows no picture, only the number is remembered, so a hidden background
  // does not reappear.
  if (!PictureName.empty() || PictureIndex != -1) SetWindowPicture(Pictures[N]);
}

void TTalkMsgForm::ApplyModeCommon(bool ListShown) {
  ScrollBar->Visible = ListShown;
  UpButton->Visible = DownButton->Visible = ScrollBar->Visible;
}

// Mode 0 shows the list with mouse hits and the resize handle; mode 1 shows the list without
// either; modes 2 and 3 hide list, lock button and picture. Higher modes only bring the scroll
// controls in line with the list's present visibility.
void TTalkMsgForm::ApplyDisplayMode() {
  if (DisplayMode == 3 && !IsWorldLog() && InputBar) InputBar->ApplyChatLayout(3);
  if (DisplayMode > 3) {
    ApplyModeCommon(ChatList->Visible);
    return;
  }
  const bool list = DisplayMode <= 1;
  ChatList->Visible = list;
  LockButton->Visible = list;
  ChatList->NoHit = DisplayMode != 0;
  ResizeHandle->Visible = DisplayMode == 0;
  PixelHitTest = DisplayMode != 0;
  SetWindowPicture(list ? Pictures[DisplayMode] : std::string());
  ApplyModeCommon(list);
}

// The button cycles 0, 1, 3 and back to 0. Mode 2 is never entered from here; leaving it also
// toggles the detached chat.
void TTalkMsgForm::SwitchMode() {
  links::Call(ChatLinks().HidePlayerPopup);
  if (DisplayMode == 2) {
    if (InputBar) InputBar->ToggleDetachedChat();
    DisplayMode = 0;
  } else {
    DisplayMode = DisplayMode == 0 ? 1 : DisplayMode == 1 ? 3 : 0;
  }
  ApplyDisplayMode();
}

// The picture and hint are chosen from the old state, so Locked is flipped last. KeepView calls
// this too, which keeps the button in step when the player's own message releases the lock.
void TTalkMsgForm::ToggleLock() {
  if (Locked) {
    SetButtonPicture(*LockButton, "Btn_MsgLock_1");
    LockButton->SetHint("Chatbox: Unlocked");
  } else {
    SetButtonPicture(*LockButton, "Btn_MsgLock_2");
    LockButton->SetHint("Chatbox: Locked");
  }
  Locked = !Locked;
}

// Affects only messages that arrive afterwards; lines already in a log stay there.
void TTalkMsgForm::ToggleSeparateWorld() {
  WorldSeparated = !WorldSeparated;
  SetButtonPicture(*SeparateButton, WorldSeparated ? "btn_ZoomOut" : "btn_ZoomIn");
}

void TTalkMsgForm::DblClickName(int32_t Line) {
  if (Line < 0 || Line >= ChatList->Count()) return;
  // Stored before the tests, so after a double click on a system line or one of the player's own
  // lines LastWhisperSender is 0 and no earlier sender lingers.
  LastWhisperSender = ChatList->LineSenders[size_t(Line)];
  if (LastWhisperSender == 0) return;
  if (IsOwnId(LastWhisperSender)) {
    LastWhisperSender = 0;
    return;
  }
  const TChatLinks& services = ChatLinks();
  if (TChatBarRules* bar = BarOf(this)) bar->SetWhisperTarget(LastWhisperSender);
  links::Call(services.PutBlacklistName, WorldPlayerName(LastWhisperSender));
}

void TTalkMsgForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonDown(Shift, X, Y);
  links::Call(ChatLinks().HidePlayerPopup);
}

// --- The world log -----------------------------------------------------------------------

TWorldMsgForm::TWorldMsgForm() {
  ClassTag = "TWorldMsgForm";
  EscRole = TEscRole::Normal;
  SeparateButton->Visible = false;
  ChatList->ShowHint = false;
}

// Takes a finished line: no label, sender check or hand-on to the detached world log happens here.
// SenderId still matters, because the player's own line releases this log's lock in KeepView.
void TWorldMsgForm::AddWorldLine(const std::string& Text, uint8_t ColorKind, uint32_t SenderId,
                                 bool Indent) {
  const int32_t added = ChatList->AddText(Text, ColorKind, Indent, SenderId, false);
  KeepView(IsOwnId(SenderId), added);
}
