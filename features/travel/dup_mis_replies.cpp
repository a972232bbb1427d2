// The instance window's replies of major 85: the queue, the player's own
// room, its members, objectives and time.
#include <algorithm>
#include <string>

#include "data/dup_mis_manage.h"
#include "data/npc_table.h"
#include "features/travel/create_dup_mis_form.h"
#include "features/travel/dup_detail_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_order_list.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "player/player.h"
#include "world/world_players.h"

namespace dup_mis_replies {

// The lists hold what an 8-bit count can name.
constexpr size_t kMostRows = 255;
// "等人給擊敗!" in the game's code page.
constexpr const char* kSlainBySuffix = "\xB5\xA5\xA4H\xB5\xB9\xC0\xBB\xB1\xD1!";

void SystemLine(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
}

bool OnInstanceMap() {
  return LocalPlayer && DupMisList && DupMisList->IsInstanceMap(LocalPlayer->SceneNumber);
}

void Send(uint8_t minor) {
  if (FConnect) FConnect->Send(85, minor, 0);
}

void DropLogged(const std::string& what) {
  platform::DeveloperLogLine("Instance reply dropped: " + what);
}

uint16_t ReadU16(net::Reader& r) {
  r.need(2);
  return r.u16();
}

uint32_t ReadU32(net::Reader& r) {
  r.need(4);
  return r.u32();
}

// A slot the objective list holds, else the message is dropped.
bool CheckedSlot(uint8_t slot) {
  if (slot <= TDupMisForm::kLastObjective) return true;
  DropLogged("objective slot " + std::to_string(slot));
  return false;
}

// Clears only what a run builds up. Room, creator, title and the other texts stay, because the
// player is still in the same room.
void ClearRunState(TDupRoomStatus& s) {
  s.Objectives = {};
  s.BossNpc = 0;
  s.BossDefeated = 0;
  s.RemainingMinutes = 0;
  s.ClearPrefix.clear();
}

}  // namespace dup_mis_replies

// The cuts are nested: "Enemy " uses 6 of the first 14 bytes, which leaves 8 for the name, and the
// joined text is cut again before the killers are added. Names itself is not cut, so its length
// decides that of the whole line.
std::string DupKillAnnouncement(uint16_t Npc, const std::string& Names) {
  const std::string name = NpcTable ? NpcTable->GetName(Npc) : std::string();
  const std::string enemy = CutBig5Text("Enemy " + name, 14);
  if (Names.empty()) return CutBig5Text(enemy + " defeated", 24);
  return CutBig5Text(enemy + " been ", 18) + Names + dup_mis_replies::kSlainBySuffix;
}

// Replaces the whole queue page. The page number is taken from the reply as well, so the window
// shows what the server sent even if another page was asked for.
void TDupMisForm::RevRoomList(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  QueuePageCount = r.u8();
  QueuePage = r.u8();
  const uint8_t rows = r.u8();
  QueueList->Clear();
  for (uint8_t i = 0; i < rows; ++i) {
    const uint16_t room = d::ReadU16(r);
    const std::string creator = r.pstr();
    const std::string note = r.pstr();
    const uint8_t count = r.u8();
    QueueList->AddRoom(room, creator, note, count);
  }
  // With no rooms and no start count there is nothing to choose, so creating one is offered. The
  // Visible test keeps a reply that arrives behind a closed window from opening another.
  if (StartCount == 0 && QueueList->Count() == 0 && Visible) OpenCreateWindow();
}

void TDupMisForm::RevResult(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  const uint8_t code = r.u8();
  // A filled ClearPrefix is what turns the time into a countdown to the clearing; the overlay
  // changes its label on it. Minutes and prefix therefore have to be set together.
  const auto clearing = [this](int32_t minutes) {
    RoomStatus.RemainingMinutes = minutes;
    RoomStatus.ClearPrefix = "Clears in ";
  };
  // Brings an open window to the info page but never opens a closed one.
  const auto backToRoom = [this] {
    if (!Visible) return;
    SelectPage(kInfoPage);
    Show();
  };
  switch (code) {
    case 0:
      d::Send(1);
      ShowTimedMessage("Instance created", 1500);
      if (!Visible) Show();
      break;
    case 1:
      ShowTimedMessage("Max number reached", 1500);
      break;
    case 2:
      ShowTimedMessage("Too low LV", 1500);
      break;
    case 3:
      ShowTimedMessage("Already completed", 1500);
      break;
    case 4:
      // Only the messages depend on the map. The countdown below is set in either case, so the
      // overlay is right when the player returns to an instance map; codes 5 and 7 work the same
      // way.
      if (d::OnInstanceMap()) {
        ShowTimedMessage("Instance complete, get the reward\rRoom will clear in 10m", 5000);
        d::SystemLine("Instance complete, get rewarded");
        d::SystemLine("Room clears in 10 mins");
      }
      clearing(10);
      break;
    case 5:
      if (d::OnInstanceMap()) {
        ShowTimedMessage("System clear the room in 5 mintues\rLeave instance", 5000);
        d::SystemLine("Room clears in 5 mins");
        d::SystemLine("Leave the instance ASAP");
      }
      clearing(5);
      break;
    case 6:
      ShowTimedMessage("Instance has been cleared", 1500);
      break;
    case 7:
      if (d::OnInstanceMap()) {
        ShowTimedMessage("Instance time is out!", 5000);
        d::SystemLine("Instance time is out!");
      }
      clearing(10);
      break;
    case 8:
      d::SystemLine("Can't teleport from this map");
      d::SystemLine("Enter instance from menu");
      backToRoom();
      break;
    case 9:
      d::SystemLine("Busy, can't start instance");
      d::SystemLine("Enter instance from menu");
      backToRoom();
      break;
    case 10:
      ShowTimedMessage("Instance cleared", 3000);
      d::SystemLine("Instance cleared");
      break;
    case 11:
      ShowTimedMessage("Instance suspend", 3000);
      break;
    case 12:
      ShowTimedMessage("Instance completed", 3000);
      break;
    case 13:
      ShowTimedMessage("Someone's LV is not enough", 3000);
      break;
    case 14:
      ShowTimedMessage("Someone has done this instance", 3000);
      break;
    case 16:
      ShowTimedMessage("Guildless can't join", 2000);
      break;
    case 17:
      ShowTimedMessage("Teammate is in instance", 2000);
      break;
    case 18:
      ShowTimedMessage("Player can't create", 2000);
      break;
    case 255:
      ShowTimedMessage("Failed to create", 1500);
      break;
    // Codes without a case, 15 among them, change nothing and show nothing.
    default:
      break;
  }
}

void TDupMisForm::RevRoomState(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  const uint8_t sub = r.u8();
  // Shared by leaving and being removed. The room status is cleared even without a local player,
  // so no old room stays on the pages.
  const auto left = [this] {
    if (LocalPlayer) {
      LocalPlayer->DupState = 0;
      LocalPlayer->DupRoom = 0;
    }
    ClearRoomStatus();
  };
  switch (sub) {
    case 1: {
      const uint8_t state = r.u8();
      const uint16_t room = d::ReadU16(r);
      const uint8_t count = r.u8();
      // The name still has to be read, or the creator's id would be taken from its bytes.
      r.pstr();  // the creator's name: the members page finds it by id
      const uint32_t creator = d::ReadU32(r);
      if (LocalPlayer) {
        LocalPlayer->DupState = state;
        LocalPlayer->DupRoom = room;
      }
      FillRoomStatus(room, count, creator);
      // State 1 is a room that has not started, so objectives and time of an earlier run must go.
      // In other states they are kept, since this reply carries none to replace them.
      if (state == 1) d::ClearRunState(RoomStatus);
      break;
    }
    case 2:
      left();
      ShowTimedMessage("Has left instance", 1500);
      break;
    case 3:
      if (LocalPlayer) LocalPlayer->DupState = 2;
      // The start reply carries no time, so the limit is loaded here for the countdown to begin
      // from.
      LoadTimeLimit();
      d::SystemLine("Started inst");
      break;
    case 4:
      left();
      ShowTimedMessage("Creator has removed you", 5000);
      ShowTimedMessage("Has left instance", 5000);
      break;
    default:
      break;
  }
}

// MemberCount is the size of the room, while ids counts the entries that follow, so the two can
// differ. An id of 0 is read but not stored: five ids with one 0 leave four rows.
void TDupMisForm::RevMemberList(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  MemberPageCount = r.u8();
  MemberPage = r.u8();
  RoomStatus.MemberCount = r.u8();
  const uint8_t ids = r.u8();
  MemberIds.clear();
  for (uint8_t i = 0; i < ids; ++i) {
    const uint32_t id = d::ReadU32(r);
    if (id != 0) MemberIds.push_back(std::to_string(id));
  }
}

void TDupMisForm::RevMemberJoined(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  const uint8_t pageCount = r.u8();
  const uint8_t count = r.u8();
  const uint32_t id = d::ReadU32(r);
  const uint16_t room = d::ReadU16(r);
  const std::string idText = std::to_string(id);
  // The reply can concern any room, so the player's own list grows only for a matching one. Room 0
  // is ruled out because it is also the value of having no room, and a known id is not entered
  // twice.
  if (id != 0 && room != 0 && room == RoomStatus.Room &&
      std::find(MemberIds.begin(), MemberIds.end(), idText) == MemberIds.end()) {
    if (MemberIds.size() >= d::kMostRows) {
      d::DropLogged("member " + idText + " beyond the member list");
    } else {
      RoomStatus.MemberCount = count;
      MemberPageCount = pageCount;
      MemberIds.push_back(idText);
    }
  }
  // Outside the test above, as the detail window and the queue may show a room the player is not
  // in. The 0 tells the row that no creator left.
  if (DupDetailForm) DupDetailForm->AddMember(id, count, room);
  UpdateRoomRow(room, count, 0);
}

void TDupMisForm::RevRoomAdded(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  QueuePageCount = r.u8();
  const uint16_t room = d::ReadU16(r);
  const std::string creator = r.pstr();
  const std::string note = r.pstr();
  const uint8_t count = r.u8();
  // A new room goes to the end of the queue, so it is added only while the last page is shown. On
  // page 2 of 3 the row is dropped, but the new page count has already been stored.
  if (QueuePageCount != QueuePage || IsRoomListed(room)) return;
  if (size_t(QueueList->Count()) >= d::kMostRows)
    return d::DropLogged("room " + std::to_string(room) + " beyond the queue");
  QueueList->AddRoom(room, creator, note, count);
}

void TDupMisForm::RevTimer(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  const uint8_t sub = r.u8();
  if (sub == 1) {
    // ClearPrefix is not touched, so this corrects whichever countdown is running, the run's or
    // the clearing's.
    RoomStatus.RemainingMinutes = int32_t(d::ReadU32(r));
  } else if (sub == 2) {
    ShowTimedMessage("Clear instance", 1300);
  }
}

// Kinds 3 and 4 say what has to be beaten, kinds 1 and 2 report the progress.
void TDupMisForm::RevObjectives(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  TDupRoomStatus& s = RoomStatus;
  switch (r.u8()) {
    case 1: {
      const uint8_t slot = r.u8();
      // A slot past 11 would write outside the array, so the rest of the reply is left unread.
      // Slot 0 passes and is kept, though the pages start at 1.
      if (!d::CheckedSlot(slot)) return;
      const uint8_t reached = r.u8();
      const std::string names = r.pstr();
      TDupObjective& o = s.Objectives[slot];
      // Has to run before Current is overwritten, since it looks for the step from open to done.
      // With Required 1 and Current 0, a reached of 1 is announced; the same reply again finds
      // Current at 1 and stays silent. Objectives with a higher count are not announced.
      if (d::OnInstanceMap() && o.Required <= reached && o.Current < o.Required && o.Npc != 0 &&
          o.Required == 1)
        d::SystemLine(DupKillAnnouncement(uint16_t(o.Npc), names));
      o.Current = reached;
      break;
    }
    case 2: {
      const uint8_t flag = r.u8();
      const std::string names = r.pstr();
      // The old BossDefeated is compared before it is replaced, so a repeated reply does not
      // announce the boss twice.
      if (d::OnInstanceMap() && s.BossDefeated == 0 && s.BossNpc != 0 && flag == 1)
        d::SystemLine(DupKillAnnouncement(s.BossNpc, names));
      s.BossDefeated = flag;
      break;
    }
    case 3: {
      const uint8_t slot = r.u8();
      if (!d::CheckedSlot(slot)) return;
      const uint8_t required = r.u8();
      const uint16_t npc = d::ReadU16(r);
      s.Objectives[slot].Required = required;
      s.Objectives[slot].Npc = int16_t(npc);
      break;
    }
    case 4:
      s.BossNpc = d::ReadU16(r);
      break;
    default:
      break;
  }
}

void TDupMisForm::RevRoomClosed(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  const uint8_t reason = r.u8();
  const uint16_t room = d::ReadU16(r);
  if (DupDetailForm && DupDetailForm->Visible && DupDetailForm->Room == room) {
    if (reason == 1) ShowTimedMessage("Instance started", 1500);
    if (reason == 2) ShowTimedMessage("Instance aborted", 1500);
    DupDetailForm->Hide();
  }
  // The row is not removed here; asking for the page again lets the server fill the gap. A room
  // that is not on the shown page needs no request.
  if (IsRoomListed(room)) d::Send(2);
}

void TDupMisForm::RevMemberLeft(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  const uint32_t id = d::ReadU32(r);
  const uint16_t room = d::ReadU16(r);
  const uint8_t wasCreator = r.u8();
  // The ids are compared as texts, the form in which MemberIds holds them. Only a member of the
  // listed page changes the player's own room.
  if (std::find(MemberIds.begin(), MemberIds.end(), std::to_string(id)) != MemberIds.end()) {
    RoomStatus.MemberCount = count;
    if (wasCreator == 1) RoomStatus.CreatorId = 0;
  }
  // The id stays in MemberIds at this point; the list changes only when RevMemberList rebuilds it,
  // which also moves members up from later pages.
  d::Send(11);
  if (DupDetailForm) DupDetailForm->RemoveMember(id, count, room);
  UpdateRoomRow(room, count, wasCreator);
}

void TDupMisForm::RevStartCount(std::string_view Payload) {
  namespace d = dup_mis_replies;
  net::Reader r(Payload);
  // While this is not 0, RevRoomList does not offer the creation window for an empty queue.
  StartCount = d::ReadU16(r);
}

void TDupMisForm::RevHiddenInstances(std::string_view Payload) {
  namespace d = dup_mis_replies;
  // The creation window's lists are marked as not built because the set of hidden instances is
  // about to change. The new set replaces the old one, so a count of 0 hides nothing.
  if (CreateDupMisForm) CreateDupMisForm->ListsBuilt = false;
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  HiddenInstances.clear();
  for (uint8_t i = 0; i < count; ++i)
    HiddenInstances.push_back(d::ReadU16(r));
}
