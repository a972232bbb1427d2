/*
 * Takes the client from a session back to the server list by running a table of numbered steps on
 * the game-control object. Rows with a function are the shell's own steps, and the others name the
 * subsystem they belong to. The run has three parts: steps for every return, steps only for a
 * character that was in the world, and closing steps. The steps share global objects such as
 * LocalPlayer, SceneMap and Form1, so their order carries meaning.
 */
#include "shell/world/return_to_server.h"

#include <exception>
#include <memory>
#include <string>

#include "gui/manager/ui_handler.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/settings.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/start/login_background.h"
#include "shell/world/game_control.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"
#include "world/map.h"
#include "world/world_players.h"

namespace shell {
namespace {

constexpr EntryGuard kReturnUnguarded = EntryGuard::None;
constexpr EntryGuard kReturnGuarded = EntryGuard::Own;

// --- The shell's own steps -------------------------------------------------

void ReturnStopSound(TFCtrl&) {
  StopAmbient(-1, -1);
  Sleep(50);
  StopMusic();
  Sleep(50);
}

void ReturnMarkConnectionLost(TFCtrl& ctrl) {
  ctrl.ConnectionLost = 1;
}

// The leave requests just queued go out before the connection closes.
void ReturnCloseSocket(TFCtrl&) {
  // Must come before Close, since ReturnEmptyQueues later clears whatever is still in the send
  // queue.
  net::FlushSendQueue();
  if (ClientSocket1) ClientSocket1->Close();
}

void ReturnHideAll(TFCtrl&) {
  if (UIHandler) UIHandler->HideAll();
}

void ReturnShowServerList(TFCtrl&) {
  if (!SelectServerForm) return;
  SelectServerForm->OpenDoor(1);
  SelectServerForm->Show();
}

void ReturnClearTransitionDone(TFCtrl&) {
  // Removes the handler, so a transition that finishes later does not call one set for the old
  // session.
  if (Form1) Form1->OnTransitionDone = nullptr;
}

void ReturnLoggedOut(TFCtrl& ctrl) {
  // Cleared here for every return; ReturnClearControlFlags repeats it, but only in the in-world
  // part.
  ctrl.LoggedIn = 0;
}

// Buffer, byte count, overflow flag and queues are reset together, so that nothing received on the
// old connection is taken for data of the next one and the count agrees with the empty queue.
void ReturnEmptyQueues(TFCtrl&) {
  net::TConnectionState& connection = net::Connection();
  connection.ReceiveBuffer.Clear();
  connection.ReceiveQueueBytes = 0;
  connection.ReceiveOverflow = false;
  if (ReceiveQueue) ReceiveQueue->clear();
  if (SendQueue) SendQueue->clear();
  CapturedProtocolBody.clear();
}

// The same character as a fresh object: its name and id are kept, the rest
// starts over.
void ReturnRebuildLocalPlayer(TFCtrl&) {
  std::string name;
  uint32_t id = 0;
  // Name and id are copied before the delete destroys them. Without a player the new object gets
  // an empty name and id 0.
  if (LocalPlayer) {
    name = LocalPlayer->Name;
    id = LocalPlayer->Id;
  }
  delete LocalPlayer;
  // Cleared at once, so nothing that runs during the construction below finds the deleted player.
  LocalPlayer = nullptr;
  // Held by a unique_ptr until it is complete: an exception while the fields are filled frees it
  // and leaves LocalPlayer null.
  auto player = std::make_unique<TPlayer>();
  player->NewMark = 1;
  player->Name = name;
  player->StoredPassword = platform::ClientSettings().Get(kFillerPasswordSetting);
  // The old id goes into SavedId, SecondId and KeptPlayerId; the new object's Id is not set here.
  player->SavedId = id;
  player->SecondId = id;
  LocalPlayer = player.release();
  KeptPlayerId() = id;
}

void ReturnClearPlayers(TFCtrl&) {
  if (WHumManage) WHumManage->Clear();
  if (HumManage) HumManage->ClearPlayers();
}

void ReturnNewLoginBackground(TFCtrl&) {
  delete Ground;
  // Null between delete and new, so a constructor that throws does not leave a pointer to freed
  // memory. ReturnNewMap follows the same pattern.
  Ground = nullptr;
  Ground = new TGround();
  ++GroundStage;
}

void ReturnClearControlFlags(TFCtrl& ctrl) {
  net::Connection().DisconnectReason.clear();
  ctrl.LoggedIn = 0;
  // InWorld may be cleared in this step because ReturnToServerSelect has already tested it when
  // the in-world steps start.
  ctrl.InWorld = 0;
}

void ReturnNewMap(TFCtrl&) {
  delete SceneMap;
  SceneMap = nullptr;
  // Without a main window the map is built with no drawing surface.
  SceneMap = new TMap(Form1 ? Form1->DXDraw1 : nullptr, ExeDir);
}

// The nearby-target pick points at actors the "Players" row has freed.
void ReturnClearTargets(TFCtrl&) {
  if (Form1) {
    Form1->TargetList.reset();
    Form1->TargetPickOn = 0;
  }
  // The main window's own target state is cleared above even when there is no actor set.
  if (!HumManage) return;
  HumManage->SetSelectedTarget(-1);
  HumManage->SetHoverTarget(-1);
}

void ReturnCancelDeferredQuit(TFCtrl& ctrl) {
  ctrl.CancelDeferredQuit();
}

// Rows stand in rising step order, and several may share a number, such as the two of step 30,
// where SaveChatRecord precedes the replacement of the player. Numbers 26 and 31 have no row. A
// new row's number also decides whether it runs for every return or only after a stay in the
// world.
const EntryTable::Def kReturnRows[] = {
    {1, "StopSound", 2, kReturnUnguarded, &ReturnStopSound},
    {2, "StarSystem", 18},
    {3, "SaveChatSettings", 12},
    {4, "ConnectionLost", 4, kReturnUnguarded, &ReturnMarkConnectionLost},
    {5, "SocialState", 17},
    {6, "TrafficManage", 9},
    {7, "CloseSocket", 4, kReturnUnguarded, &ReturnCloseSocket},
    {8, "ReFillForm", 12},
    {9, "MainStatus", 12},
    {9, "InputBarExtra", 12},
    {10, "GuildCreateEditor", 24},
    {10, "EventCalendar", 18},
    {10, "SpaTravel", 18},
    {11, "OrganManage", 24},
    {12, "ArmyForm", 24},
    {13, "ChatLogClear", 12},
    {14, "ReadMailForms", 17},
    {15, "FurMail", 26},
    {16, "MailSaveBox", 17},
    {17, "TownRecord", 25, kReturnGuarded},
    {18, "BlockMsgList", 17},
    {19, "MallDiscounts", 21},
    {20, "HideAll", 3, kReturnUnguarded, &ReturnHideAll},
    {21, "ServerList", 6, kReturnUnguarded, &ReturnShowServerList},
    {22, "TransitionDone", 4, kReturnUnguarded, &ReturnClearTransitionDone},
    {23, "StrategicMap", 25},
    {24, "LoginTables", 6},
    {25, "LoggedIn", 4, kReturnUnguarded, &ReturnLoggedOut},
    // Steps 27 to 52: only when the character was in the world.
    {27, "GmStopAll", 30},
    {28, "FightField", 13},
    {29, "Queues", 5, kReturnUnguarded, &ReturnEmptyQueues},
    {30, "SaveChatRecord", 10},
    {30, "LocalPlayer", 10, kReturnUnguarded, &ReturnRebuildLocalPlayer},
    {32, "Players", 9, kReturnUnguarded, &ReturnClearPlayers},
    {33, "InterfaceTables", 12},
    {34, "ChatLogLines", 12},
    {34, "ChatWindow", 12},
    {35, "EventNpcs", 18},
    {36, "GroundItems", 11},
    {37, "SportGame", 27},
    {38, "LoginBackground", 4, kReturnUnguarded, &ReturnNewLoginBackground},
    {39, "ControlFlags", 4, kReturnUnguarded, &ReturnClearControlFlags},
    {40, "WalkGrid", 8},
    {41, "MailCompose", 17},
    {41, "NewPlayerBytes", 10},
    {42, "FuncBtnJoinMode", 12},
    {43, "CharacterWindow", 11},
    {44, "ItemWindows", 22, kReturnGuarded},
    {45, "AutoPlayLog", 15, kReturnGuarded},
    {46, "Map", 8, kReturnUnguarded, &ReturnNewMap},
    {47, "Targets", 8, kReturnUnguarded, &ReturnClearTargets},
    {48, "DeliveryEditor", 20},
    {49, "MapFrame", 19},
    {50, "StoryBox", 3},
    {51, "RankingsValues", 29},
    {51, "GuildStoreValues", 24},
    {51, "SpecActionValues", 1},
    {52, "BattleBackground", 14},
    {53, "CancelDeferredQuit", 4, kReturnUnguarded, &ReturnCancelDeferredQuit},
};

}  // namespace

EntryTable& ReturnTable() {
  // The table object belongs to the world entry; this file supplies only its row definitions.
  return WorldEntry().Return;
}

// Gives the first row only; ReturnRowCount supplies the length that goes with it.
const EntryTable::Def* ReturnRowDefs() {
  return kReturnRows;
}

size_t ReturnRowCount() {
  return std::size(kReturnRows);
}

// Does nothing without a game-control object. An exception that leaves any of the three runs also
// skips the remaining ones; it is logged with the text in failed and does not reach the caller.
void ReturnToServerSelect() {
  if (!FCtrl) return;
  TFCtrl& ctrl = *FCtrl;
  const EntryTable& table = ReturnTable();
  std::string failed;
  try {
    // With in-world steps 27 to 52 the three calls cover 0 to 26, 27 to 52 and 53 to 255, without
    // gap or overlap.
    table.Run(ctrl, 0, kReturnWorldFirstStep - 1, &failed);
    // InWorld is read after the first part has run, so a step before the in-world range that
    // cleared it would make this part drop out.
    if (ctrl.InWorld != 0) table.Run(ctrl, kReturnWorldFirstStep, kReturnWorldLastStep, &failed);
    table.Run(ctrl, kReturnWorldLastStep + 1, 255, &failed);
  } catch (const std::exception& e) {
    platform::DeveloperLogLine("return to the server list ended at " + failed + ": " + e.what());
  } catch (...) {
    platform::DeveloperLogLine("return to the server list ended at " + failed);
  }
}

}  // namespace shell
