// The friend table, its replies and requests, and the friend request
// question.
#include "features/social/friend_list.h"

#include <algorithm>
#include <string>

#include "actors/box_speaker.h"
#include "actors/human.h"
#include "actors/pattern.h"
#include "actors/players_array.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "features/social/log_merge.h"
#include "features/social/mail_box.h"
#include "features/social/mail_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "hud/chat_input_bar.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "net/game_sockets.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"
#include "world/world_players.h"

std::array<TFriendEntry, kFriendLimit + 1> FriendTable;
int32_t FriendCount = 0;
std::array<uint8_t, kFriendLimit + 1> FriendStates = [] {
  std::array<uint8_t, kFriendLimit + 1> a{};
  a.fill(3);
  return a;
}();
std::array<uint8_t, kFriendLimit + 1> FriendSecondBytes{};
TFriendRequestFields FriendRequest;
TVu_FriendList* FriendList = nullptr;

namespace {

constexpr std::string_view kFriendOwner = "social friends";
constexpr uint8_t kFriendOffline = 3;
// "GM" and the two Big5 characters for "centre".
constexpr char kGmCentreName[] = "GM\xA4\xA4\xA4\xDF";
constexpr uint8_t kGmPortrait = 84;

bool IsGmCentre(uint32_t id) {
  return id == kGmCentreId || id == kGmCentreId2;
}

bool FriendServerGrouped() {
  return links::Ask(MailLinks().ServerGrouped, false);
}

// Which fields a friend body carries: the list has the job, the single
// updates put that byte into the job-class flag; 14/11 has no second text.
enum class FriendBodyKind { List, Update, Record };

// One friend body read whole before anything is stored, so a body cut
// short stores nothing of its last record.
TFriendEntry ReadFriendBody(net::Reader& r, FriendBodyKind kind, const TFriendEntry& old) {
  TFriendEntry e = old;
  e.Id = r.u32();
  e.Name = CutFriendText(r.pstr(), kFriendNameBytes);
  e.Level = r.u8();
  e.Attr67 = r.u8();
  const uint8_t job = r.u8();
  if (kind == FriendBodyKind::List) {
    e.Job = job;
    e.JobClass = IsValue7To10(job) ? 1 : 0;
  } else {
    e.JobClass = job;
  }
  e.Element = r.u8();
  e.BodyType = r.u8();
  e.Head = r.u8();
  e.Look1 = r.i32();
  e.Look5 = r.i32();
  e.Text1 = CutFriendText(r.pstr(), kFriendNameBytes);
  if (kind == FriendBodyKind::Record)
    e.Text2.clear();
  else
    e.Text2 = CutFriendText(r.pstr(), kFriendNameBytes);
  return e;
}

// The next free entry after the friends; a full table is a range error of
// the message and nothing is written.
int32_t NextFriendIndex() {
  if (FriendCount >= kFriendLimit) throw ERangeError();
  return FriendCount + 1;
}

int32_t ComposeFriendLook(const TPattDigits& d, std::initializer_list<size_t> order) {
  int32_t n = 0;
  for (const size_t i : order)
    n = n * 10 + (i < d.size() ? d[i] % 10 : 0);
  return n;
}

void SendFriendRequest(uint8_t minor) {
  if (FConnect) FConnect->Send(14, minor, 0);
}

// 14/3 goes out and the answer (and, except after no reply, the partner)
// is cleared.
void SendFriendAnswer(uint8_t answer) {
  FriendRequest.Answer = answer;
  SendFriendRequest(3);
  FriendRequest.Answer = 0;
  if (answer != 3) FriendRequest.RequestPartner = 0;
}

void RefreshFriendWindow() {
  if (FriendList) FriendList->Refresh();
}

void RevFriendRequest(std::string_view payload) {
  const uint32_t id = net::Reader(payload).u32();
  if (FriendList) FriendList->RecvFriendRequest(id);
}

void RevFriendAnswer(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const uint8_t result = r.u8();
  FriendRequest.RequestPartner = id;
  const std::string name = WorldPlayerNameById(id);
  std::string text;
  switch (result) {
    case 1:
      AddFriendFromWorld(id);
      text = "Player " + name + " friend accepted";
      break;
    case 2:
      text = "Player " + name + " refused to add";
      break;
    case 3:
      text = "Player " + name + " did not reply";
      break;
    default:
      text = "Player " + name + " is busy";
      break;
  }
  ShowTimedMessage(text, 2000);
}

void RevFriendRemoved(std::string_view payload) {
  RemoveFriend(net::Reader(payload).u32());
  StopChatBlinkIfAllRead();
}

void RevFriendThirdText(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t id = r.u32();
  const std::string text = r.pstr();
  if (WHumManage) {
    if (TWorldPlayer* e = WHumManage->WorldPlayerById(id)) {
      e->SecondTitle = CutFriendText(text, kFriendNameBytes);
      if (TPlayers* actor = PlayerInSlot(PlayerSlotById(id)))
        WHumManage->UpdateWorldPlayer(id, *actor);
    }
  }
  for (int32_t i = 1; i <= FriendCount; ++i)
    if (FriendTable[size_t(i)].Id == id)
      FriendTable[size_t(i)].Text2 = CutFriendText(text, kFriendNameBytes);
}

}  // namespace

std::string CutFriendText(std::string_view text, size_t max) {
  size_t n = 0;
  while (n < text.size()) {
    const size_t step = uint8_t(text[n]) >= 0x81 && n + 1 < text.size() ? 2 : 1;
    if (n + step > max) break;
    n += step;
  }
  return std::string(text.substr(0, n));
}

void WriteGmCentreEntry() {
  TFriendEntry& gm = FriendTable[0];
  gm.Id = kGmCentreId;
  gm.Name = kGmCentreName;
  gm.Element = 0;
  gm.BodyType = 0;
}

void ClearFriendTable() {
  FriendTable.fill(TFriendEntry{});
  FriendCount = 0;
}

void ResetFriendStates() {
  FriendStates.fill(kFriendOffline);
  FriendSecondBytes.fill(0);
  for (TFriendEntry& e : FriendTable)
    e.Ticked = 0;
}

int32_t FriendIndexById(uint32_t id) {
  if (int32_t(id) <= 0) return 0;
  for (int32_t i = 1; i <= FriendCount; ++i)
    if (FriendTable[size_t(i)].Id == id) return i;
  return 0;
}

std::string FriendNameOf(uint32_t id) {
  const int32_t i = FriendIndexById(id);
  return i != 0 ? FriendTable[size_t(i)].Name : std::string();
}

std::vector<uint32_t> TakeTickedFriendIds() {
  std::vector<uint32_t> ids;
  for (int32_t e = 1; e <= FriendCount; ++e) {
    TFriendEntry& entry = FriendTable[size_t(e)];
    if (entry.Ticked == 0) continue;
    ids.push_back(entry.Id);
    entry.Ticked = 0;
  }
  return ids;
}

int32_t FriendIndexByName(std::string_view name) {
  for (int32_t i = 1; i <= FriendCount; ++i)
    if (FriendTable[size_t(i)].Name == name) return i;
  return 0;
}

bool IsFriendOrGM(uint32_t id) {
  return IsGmCentre(id) || FriendIndexById(id) != 0;
}

std::vector<std::pair<uint32_t, std::string>> FriendIdsAndNames() {
  std::vector<std::pair<uint32_t, std::string>> list;
  for (int32_t i = 1; i <= FriendCount; ++i)
    list.emplace_back(FriendTable[size_t(i)].Id, FriendTable[size_t(i)].Name);
  return list;
}

std::string WorldPlayerNameById(uint32_t id) {
  if (!WHumManage) return {};
  const TWorldPlayer* e = WHumManage->WorldPlayerById(id);
  return e ? e->Name : std::string();
}

namespace {

void AskToAddFriend(uint32_t id, bool fromPopup) {
  if (LocalPlayer && LocalPlayer->Fishing != 0) return ShowTimedMessage("Fishing now", 1500);
  if (id == 0) return;
  if (!fromPopup && WHumManage) {
    const TWorldPlayer* e = WHumManage->WorldPlayerById(id);
    if (e && e->Presence == 2) return ShowTimedMessage("Unable to apply, player is busy", 1500);
  }
  if (IsGameMasterKind(AccountKind(int32_t(id))))
    return ShowTimedMessage("Can't add to friends", 1500);
  if (FriendIndexById(id) != 0) return ShowTimedMessage("Already your friend", 2000);
  FriendRequest.RequestPartner = id;
  SendFriendRequest(2);
  FriendRequest.RequestPartner = 0;
}

}  // namespace

void RequestAddFriend(TPlayers* target, bool fromPopup) {
  if (LocalPlayer && LocalPlayer->Fishing != 0) return ShowTimedMessage("Fishing now", 1500);
  if (target) AskToAddFriend(target->CharId, fromPopup);
}

void RequestAddFriendFromPopup(uint32_t targetId) {
  AskToAddFriend(targetId, true);
}

void RevFriendStates(std::string_view payload) {
  const size_t n = payload.size() >= 1 ? (payload.size() - 1) / 5 : 0;
  net::Reader r(payload);
  for (size_t k = 0; k < n; ++k) {
    const uint32_t id = r.u32();
    const uint8_t state = r.u8();
    if (const int32_t e = FriendIndexById(id)) FriendStates[size_t(e)] = state;
  }
}

void RevFriendList(std::string_view payload) {
  FriendCount = 0;
  net::Reader r(payload);
  while (!r.atEnd()) {
    const TFriendEntry probe = ReadFriendBody(r, FriendBodyKind::List, TFriendEntry{});
    int32_t index = 0;
    if (IsGmCentre(probe.Id)) {
      FriendCount = 0;
    } else {
      index = NextFriendIndex();
      FriendCount = index;
    }
    // The other fields (mail mark, portrait byte, tick) stay as they were.
    TFriendEntry& slot = FriendTable[size_t(index)];
    TFriendEntry merged = probe;
    merged.MailMark = slot.MailMark;
    merged.Portrait = slot.Portrait;
    merged.Ticked = slot.Ticked;
    slot = merged;
  }
  RefreshFriendWindow();
  // The friends' old letter folder merges into the mail box once a session.
  MergeOldMailLogOnce(1);
}

void RevFriendInfo(std::string_view payload) {
  net::Reader r(payload);
  const size_t start = r.pos();
  const int32_t index = FriendIndexById(r.u32());
  if (index == 0) return;
  r.seek(start);
  TFriendEntry& e = FriendTable[size_t(index)];
  e = ReadFriendBody(r, FriendBodyKind::Update, e);
}

void RevFriendRecord(std::string_view payload) {
  net::Reader r(payload);
  const size_t start = r.pos();
  const uint32_t id = r.u32();
  r.seek(start);
  TFriendEntry e = ReadFriendBody(r, FriendBodyKind::Record, TFriendEntry{});
  int32_t index = IsGmCentre(id) ? 0 : FriendIndexById(id);
  const bool added = index == 0 && !IsGmCentre(id);
  if (added) index = NextFriendIndex();
  TFriendEntry& slot = FriendTable[size_t(index)];
  e.Job = slot.Job;
  e.MailMark = slot.MailMark;
  e.Portrait = slot.Portrait;
  e.Ticked = slot.Ticked;
  slot = e;
  if (added) FriendCount = index;
  RefreshFriendWindow();
}

void AddFriendFromWorld(uint32_t id) {
  if (id == kGmCentreId2) return;
  const int32_t index = NextFriendIndex();
  FriendCount = index;
  TFriendEntry& e = FriendTable[size_t(index)];
  e = TFriendEntry{};
  e.Id = id;
  if (const TWorldPlayer* w = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr) {
    e.BodyType = w->Look[kLookBody];
    e.Head = w->Look[kLookFigure];
    e.Portrait = w->Look[kLookFigure + 2];
    e.Name = CutFriendText(w->Name, kFriendNameBytes);
    e.Text1 = CutFriendText(w->Title, kFriendNameBytes);
    e.Text2 = CutFriendText(w->SecondTitle, kFriendNameBytes);
    e.Level = w->Look[kLookLevel];
    e.JobClass = w->Look[kLookAdvanced];
    e.Job = w->Look[kLookJob];
    e.Element = w->Look[kLookType];
    const TPattDigits& d = w->LookDigits;
    e.Look1 = ComposeFriendLook(d, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    e.Look5 = ComposeFriendLook(d, {9, 10, 11, 39, 40, 41, 24, 25, 26});
  }
  RefreshFriendWindow();
}

void RemoveFriend(uint32_t id) {
  const int32_t index = FriendIndexById(id);
  if (index != 0) {
    ShowTimedMessage("Player " + FriendTable[size_t(index)].Name + " left friends", 2000);
    const bool grouped = FriendServerGrouped();
    for (int32_t i = index; i < FriendCount; ++i) {
      FriendTable[size_t(i)] = FriendTable[size_t(i + 1)];
      if (grouped) {
        FriendStates[size_t(i)] = FriendStates[size_t(i + 1)];
        FriendSecondBytes[size_t(i)] = FriendSecondBytes[size_t(i + 1)];
      }
    }
    FriendTable[size_t(FriendCount)] = TFriendEntry{};
    if (grouped) {
      FriendStates[size_t(FriendCount)] = kFriendOffline;
      FriendSecondBytes[size_t(FriendCount)] = 0;
    }
    --FriendCount;
  }
  RefreshFriendWindow();
  FriendRequest.SelectedFriend = 0;
}

void SetFriendLevel(uint32_t id, uint8_t level) {
  if (!FriendServerGrouped()) return;
  if (const int32_t i = FriendIndexById(id)) FriendTable[size_t(i)].Level = level;
}

void SetFriendJob(uint32_t id, uint8_t job) {
  if (!FriendServerGrouped()) return;
  if (const int32_t i = FriendIndexById(id)) FriendTable[size_t(i)].Job = job;
}

void SetFriendPattern(uint32_t id, uint8_t which, int32_t number) {
  const int32_t i = FriendIndexById(id);
  if (i == 0) return;
  if (which == 1) FriendTable[size_t(i)].Look1 = number;
  if (which == 2) FriendTable[size_t(i)].Look5 = number;
}

void SetFriendName(uint32_t id, std::string_view name) {
  if (const int32_t i = FriendIndexById(id))
    FriendTable[size_t(i)].Name = CutFriendText(name, kFriendNameBytes);
}

void SetFriendNickname(uint32_t id, std::string_view nickname) {
  if (const int32_t i = FriendIndexById(id))
    FriendTable[size_t(i)].Text1 = CutFriendText(nickname, kFriendNameBytes);
}

// --- The window ------------------------------------------------------------------------

TVu_FriendList::TVu_FriendList() {
  ClassTag = "TVu_FriendList";
  BuildWindow();
  Visible = false;
  WriteGmCentreEntry();
  FriendTable[0].Portrait = kGmPortrait;
}

TVu_FriendList::~TVu_FriendList() {
  if (FriendList == this) FriendList = nullptr;
}

void TVu_FriendList::RecvFriendRequest(uint32_t id) {
  if (links::Ask(RuleCheckLinks().MiniGameRunning, false)) {
    FriendRequest.RequestPartner = id;
    RefuseFriend();
    return;
  }
  FriendRequest.RequestPartner = id;
  if (!MsgBox) return;
  SetBoxSpeaker(*MsgBox, PlayerInSlot(PlayerSlotById(id)), 0, true);
  Asking = true;
  AskTick = GetTickCount();
  AskText = WorldPlayerNameById(id) + " wants to add you as a friend.";
  MsgBox->ShowMessageBox(
      AskText, false,
      [this] {
        Asking = false;
        AcceptFriend();
      },
      [this] {
        Asking = false;
        RefuseFriend();
      },
      false);
}

void TVu_FriendList::AcceptFriend() {
  if (FriendCount >= kFriendLimit) {
    ShowTimedMessage("Too many friends in list", 2000);
    RefuseFriend();
    return;
  }
  SendFriendAnswer(1);
}

void TVu_FriendList::RefuseFriend() {
  PlaySoundByName("sound\\wav0151.wav");
  SendFriendAnswer(2);
}

void TVu_FriendList::IgnoreFriendRequest() {
  SendFriendAnswer(3);
}

void TVu_FriendList::Update() {
  TFq_FixedForm::Update();
  if (!Asking || uint32_t(GetTickCount() - AskTick) < kAskMs) return;
  Asking = false;
  // The box may have gone to another question since.
  if (MsgBox && MsgBox->Text == AskText) {
    // Closes as an answer closes it: the buttons go, the box shrinks away.
    MsgBox->ResetButtons();
    MsgBox->Showing = false;
  }
  IgnoreFriendRequest();
}

void TVu_FriendList::Refresh() {
  if (ListTab == 1) {
    const int32_t last = GuildState().MemberCount / 5;
    if (GuildPage > last) GuildPage = last;
    UpdateGuildRowButtons();
    return;
  }
  WriteGmCentreEntry();
  if (FriendPage > FriendCount / 5) FriendPage = FriendCount / 5;
  UpdateFriendRowButtons();
}

void TVu_FriendList::ToggleVisible() {
  if (Visible) {
    Hide();
    return;
  }
  Show();
  Refresh();
  StopChatBlinkIfAllRead();
}

void RegisterFriendMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(14, 2, RevFriendRequest, kFriendOwner);
  handlers.on(14, 3, RevFriendAnswer, kFriendOwner);
  handlers.on(14, 4, RevFriendRemoved, kFriendOwner);
  handlers.on(14, 5, RevFriendList, kFriendOwner);
  handlers.on(
      14, 6, [](std::string_view) { ShowTimedMessage("Target mail full", 2000); }, kFriendOwner);
  handlers.on(14, 7, RevFriendThirdText, kFriendOwner);
  handlers.on(14, 8, RevFriendInfo, kFriendOwner);
  handlers.on(14, 9, RevFriendStates, kFriendOwner);
  handlers.on(
      14, 10, [](std::string_view) { ShowTimedMessage("Mailbox is full", 2000); }, kFriendOwner);
  handlers.on(14, 11, RevFriendRecord, kFriendOwner);
  handlers.on(
      14, 12, [](std::string_view) { ShowTimedMessage("Target max friends", 1500); }, kFriendOwner);
  handlers.on(
      14, 15,
      [](std::string_view) { ShowTimedMessage("Player is busy. Can't make friends.", 1500); },
      kFriendOwner);
  builders.on(
      14, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(14, 2).u32(FriendRequest.RequestPartner).take());
      },
      kFriendOwner);
  builders.on(
      14, 3,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(14, 3).u32(FriendRequest.RequestPartner).u8(FriendRequest.Answer).take());
      },
      kFriendOwner);
  builders.on(
      14, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(14, 4).u32(FriendRequest.SelectedFriend).take());
      },
      kFriendOwner);
}

void RegisterWindowClasses_friendList(registration::WindowRegistry& factories) {
  factories.AddWindow("TVu_FriendList",
                      registration::WindowClass<TVu_FriendList>("features/social", {&FriendList}));
}
