/*
 * Drives the entry into the game world from tables of rows, where each row carries a step number,
 * a key, a guard and either a function from here or one its owner registers later. EntryTable::Run
 * walks the rows in table order and lets the guard decide how far an error reaches. The tables for
 * the entry, the window reset and the return to the server list live in one object made on first
 * use and share one trace function. Registration has to come before a run, because a row still
 * empty when reached is only traced and passed over.
 */
#include "shell/world/world_entry.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "data/dup_mis_manage.h"
#include "features/events/movie.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "shell/start/login_background.h"
#include "shell/world/game_control.h"
#include "shell/world/return_to_server.h"
#include "sound/sound_player.h"
#include "text/offer_flags.h"
#include "world/map.h"

namespace shell {
namespace {

constexpr EntryGuard N = EntryGuard::None;
constexpr EntryGuard G = EntryGuard::Own;
constexpr EntryGuard K = EntryGuard::Block;

uint16_t CurrentMap() {
  return LocalPlayer ? LocalPlayer->SceneNumber : 0;
}

void Send(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

// --- The shell's own steps -------------------------------------------------

void CloseLoginMusic(TFCtrl&) {
  if (Form1) Form1->CloseLoginMusic();
}

void StopMusicStream(TFCtrl&) {
  StopStream1();
}

void ClearViewMode(TFCtrl& ctrl) {
  ctrl.ViewMode = 0;
}

void LoadWorldMap(TFCtrl&) {
  const std::string path = WorldMapPath(CurrentMap());
  // Traced before the SceneMap test, so the path is reported even when there is no map object to
  // load it.
  TraceWorldEntry("map " + path);
  if (!SceneMap) return;
  SceneMap->LoadMap(path, false);
  SceneMap->SetViewOrigin(0, 0);
}

void FreeLoginBackground(TFCtrl&) {
  delete Ground;
  // The server-info reply tests Ground before it raises the stage, so the pointer must not outlive
  // the object.
  Ground = nullptr;
}

void SetWorldFlags(TFCtrl& ctrl) {
  ctrl.ConnectionLost = 0;
  ctrl.InWorld = 1;
  if (Form1) Form1->EnterWorldTick = GetTickCount();
}

void RequestWorldPlayers(TFCtrl&) {
  Send(37, 1);
}

void FillPositionHistory(TFCtrl&) {
  if (!LocalPlayer) return;
  // Every slot gets the present position, so nothing from before the entry is left in the history.
  // The length of the X array bounds the writes to both arrays, so the Y array must be at least as
  // long.
  for (size_t i = 0; i < std::size(LocalPlayer->PositionHistoryX); ++i) {
    LocalPlayer->PositionHistoryX[i] = LocalPlayer->X;
    LocalPlayer->PositionHistoryY[i] = LocalPlayer->Y;
  }
}

// Once per login: the server-info reply sets the flag.
void WriteWelcomeLine(TFCtrl&) {
  if (!LocalPlayer || !LocalPlayer->WelcomeLine) return;
  if (TalkMsgForm)
    TalkMsgForm->AddMessage(LocalPlayer->Id, "Welcome to [" + ChosenServerName + "]" + " Server", 0,
                            255, 0);
  // Cleared even without a chat window, in which case the greeting is dropped until another
  // server-info reply sets the flag.
  LocalPlayer->WelcomeLine = 0;
}

void StartEntryTransition(TFCtrl&) {
  if (Form1) Form1->StartTransition(2);
}

void LoadMusicTable(TFCtrl& ctrl) {
  ctrl.LoadMusicTable();
}

void RequestCloseStall(TFCtrl&) {
  Send(23, 66);
}

void StoreLastMap(TFCtrl&) {
  // Bound at step 25, well after the map load of step 4, so the rows between them run before
  // LastMap takes the new number.
  if (LocalPlayer) LocalPlayer->LastMap = LocalPlayer->SceneNumber;
}

void RequestLeaveArea(TFCtrl&) {
  Send(23, 52);
}

void RequestStopFishing(TFCtrl&) {
  Send(23, 54);
}

void ResetSpecActions(TFCtrl&) {
  ResetSpecFlagsOnEnterWorld();
}

void FreeCutScenePlayer(TFCtrl&) {
  delete Movie;
  Movie = nullptr;
}

// No deferred quit, and the first world frame sends a keep-alive.
void ResetMainWindowState(TFCtrl&) {
  if (!Form1) return;
  Form1->DeferredAction = 0;
  Form1->DeferredSince = 0;
  Form1->KeepAliveTick = 0;
  Form1->KeepAlivePending = 0;
}

void ResetWorldWindows(TFCtrl& ctrl) {
  ctrl.ResetWorldWindows();
}

// The idle check counts from the entry.
void StampLastInput(TFCtrl&) {
  if (Form1) Form1->LastInputTick = GetTickCount();
}

// --- The tables -------------------------------------------------------------

const EntryTable::Def kEntry[] = {
    {1, "DragItem", 11},
    {2, "LoginMusic", 4, N, &CloseLoginMusic},
    {2, "StopStream1", 2, N, &StopMusicStream},
    {3, "EventFlags", 18},
    {3, "SpaTravel", 18},
    {3, "ViewMode", 4, N, &ClearViewMode},
    {3, "StrategicMapMarks", 25},
    {3, "EquipFormFlag", 11},
    {4, "LoadMap", 4, N, &LoadWorldMap},
    {5, "EnterScene", 18},
    {6, "CharacterChoice", 12},
    {6, "LoadPlayerSettings", 12},
    {6, "LoadChatSettings", 12},
    {7, "WalkingBytes", 8},
    {7, "FreeLoginBackground", 4, N, &FreeLoginBackground},
    {8, "WorldFlags", 4, N, &SetWorldFlags},
    {9, "OfficerView", 18},
    {9, "ActorTable", 8},
    {10, "Request37_1", 4, N, &RequestWorldPlayers},
    {12, "PositionHistory", 4, N, &FillPositionHistory},
    {12, "InterfaceTables", 12},
    {13, "WaymarkForm", 19},
    {13, "MainStatus", 12},
    {13, "InputBar", 12},
    {13, "TimeEffectStatus", 12},
    {13, "CreateDupMisForm", 19},
    {13, "HotKeyForm", 12},
    {13, "ChatLog", 12},
    {13, "HvChatLog", 12},
    {13, "WorldMsgForm", 12},
    {13, "HvWorldMsgForm", 12},
    {13, "HvInputBar", 12},
    {14, "SmallMapFrame", 19},
    {14, "SecondMapFrame", 19},
    {14, "WorldMapWindow", 19},
    {15, "WelcomeLine", 4, N, &WriteWelcomeLine},
    {16, "MainButtonBar", 12},
    {16, "FuncButtonBar", 12},
    {16, "BlockMsgList", 17},
    {16, "NewCharacterForm", 6},
    {16, "Transition", 4, N, &StartEntryTransition},
    {17, "FurnitureManager", 26},
    {18, "BuildingManager", 25},
    {19, "UtensilManage", 26},
    {19, "WorldVillageManage", 25},
    {19, "StructManage", 25},
    {19, "RoadManage", 25},
    {19, "AirManage", 25},
    {20, "BattleSkillLists", 15},
    {20, "SkillSelection", 16},
    {20, "CompoundForm", 22},
    {20, "ItemGrids", 22},
    {20, "PlayerWords", 10},
    {20, "CampManage", 8},
    {20, "TownManage", 8},
    {20, "PlayerBytes", 10},
    {21, "InventoryIcons", 11},
    {21, "FriendStates", 17},
    {21, "FriendOptions", 17},
    {21, "BuffTables", 10},
    {21, "PillarCount", 26},
    {22, "LoadMusicTable", 4, N, &LoadMusicTable},
    {22, "MsgSkins", 3},
    {23, "Request23_66", 4, N, &RequestCloseStall},
    {24, "StallSlots", 20},
    {24, "BattleMethodButtons", 15},
    {24, "ActionButtons", 17, G},
    {24, "ActionHotKeys", 17},
    {24, "FriendsTab", 17},
    {25, "LastMap", 4, N, &StoreLastMap},
    {25, "Request23_52", 4, N, &RequestLeaveArea},
    {25, "PlayerFlagsA", 10},
    {25, "Request23_54", 4, N, &RequestStopFishing},
    {25, "PlayerFlagsB", 10},
    {26, "PointsShop", 21},
    {26, "ExtraBagSlots", 22},
    {26, "PlayerTables", 10},
    {27, "AutoPlayGoHome", 15, G},
    {28, "TradeLockForm", 29},
    {29, "PlayerSessionBytes", 10},
    {29, "LuckyStarBet", 28},
    {29, "ActivityInfos", 21},
    {29, "TimeEffectValues", 12},
    {29, "SpecActionSet", 1, N, &ResetSpecActions},
    {29, "ActivityForm", 29},
    {29, "PlayerFlagEntry", 10},
    {30, "ActorMap", 8},
    {30, "PlayerMapByte", 10},
    {30, "MainButtonExtra", 12},
    {30, "OrganValues", 24},
    {30, "ActorTable262", 8},
    {31, "ComputerQueue", 26},
    {31, "InnFlag", 17},
    {31, "FurMailBox", 26},
    {31, "ReadFurMailBox", 26},
    {32, "ReconnectSameServer", 12},
    {33, "MailReadFlags", 17, K},
    {33, "MailSaveBoxReset", 17, K},
    {33, "MailSaveBoxLog", 17, K},
    {33, "FurMailLoad", 26, G},
    {33, "TownRecordReset", 25, N},
    {33, "TownRecordUnread", 25, G},
    {33, "AutoPlayProfile", 15, N},
    {33, "ForageForm", 22, G},
    {33, "AutoPlayAdvProfile", 15, G},
    {33, "TownTactic", 25, G},
    {33, "ParkSlots", 26, G},
    {33, "OrgNotice", 24, G},
    {33, "FreeMovie", 18, G, &FreeCutScenePlayer},
    {34, "FightManage", 15},
    {35, "MainWindowState", 4, N, &ResetMainWindowState},
    {36, "ResetWorldWindows", 4, N, &ResetWorldWindows},
    {36, "PlayerSessionState", 10},
    {36, "SceneMusic", 18},
    {36, "PlayerSessionLists", 10},
    {36, "ChatRecord", 10},
    {37, "LastInputTime", 4, N, &StampLastInput},
    {37, "InterfaceTimer", 12},
    {38, "Top100", 29},
    {38, "OrgBattleEntries", 17, G},
    {38, "OrgBattleSlots", 17, G},
    {38, "PlayerLastBytes", 10},
};

// Each step guarded: an error skips the rest of its step only.
const EntryTable::Def kWindowReset[] = {
    {1, "ChatLock", 12, K},         {2, "RepairWindow", 22, K}, {2, "PianoFlag", 26, K},
    {2, "SpecFloorHolder", 26, K},  {3, "MallPreview", 21, K},  {3, "StallCase", 26, K},
    {3, "SewingKit", 22, K},        {3, "ExpressForm", 20, K},  {4, "FriendsTab", 17, K},
    {4, "DupMisForm", 19, K},       {5, "AvgManage", 18, K},    {5, "BattleOrganLineUp", 24, K},
    {5, "TimeEffectStatus", 12, K}, {5, "AutoSlgPlay", 25, K},  {5, "TownRecordCounts", 25, K},
    {5, "MainButtonLayout", 12, K}, {5, "ObtItemForm", 29, K},  {6, "RankingsValues", 29, K},
    {6, "MaidManager", 26, K},      {6, "MarryCard", 17, K},
};

std::unique_ptr<WorldEntryTables> g_worldEntryTables;
std::function<void(const std::string&)> g_worldEntryTrace;

}  // namespace

// Copies the fixed rows and leaves Run empty; a row with a Builtin counts as owned from the start,
// so Register refuses it.
EntryTable::EntryTable(const Def* defs, size_t count) {
  rows_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Def& d = defs[i];
    rows_.push_back(EntryRow{d.Step, d.Key, d.Owner, d.Guard, d.Builtin, {}});
  }
}

// Searches the rows in order and stops at the first match, so a key must be unique within its
// table. The same key may stand in two tables: FriendsTab and TimeEffectStatus are rows of both
// the entry and the window reset, and each has to be filled separately.
void EntryTable::Register(std::string_view Key, EntryAction Run) {
  for (EntryRow& row : rows_) {
    if (row.Key != Key) continue;
    if (row.HasOwner()) throw std::logic_error("world entry row registered twice: " + row.Key);
    row.Run = std::move(Run);
    return;
  }
  throw std::logic_error("no world entry row named " + std::string(Key));
}

// Looks at every row and picks those in the inclusive step range, so a step without rows, such as
// 11 of the entry, is simply passed. Example at step 33: if MailReadFlags throws, failedBlock
// becomes 33, and MailSaveBoxReset and MailSaveBoxLog are skipped without a trace line;
// FurMailLoad has another guard, clears the mark and runs.
void EntryTable::Run(TFCtrl& Ctrl, uint8_t FromStep, uint8_t ToStep, std::string* Failed) const {
  // The step whose block failed; its remaining Block rows are skipped.
  int failedBlock = -1;
  for (const EntryRow& row : rows_) {
    if (row.Step < FromStep || row.Step > ToStep) continue;
    if (row.Guard != EntryGuard::Block) {
      failedBlock = -1;
    } else if (failedBlock == row.Step) {
      continue;
    } else {
      // A Block row of another step starts afresh: when AvgManage fails in the window reset, the
      // rest of step 5 is skipped and RankingsValues of step 6 runs.
      failedBlock = -1;
    }
    if (!row.HasOwner()) {
      TraceWorldEntry(row.Key + " (stand-in)");
      continue;
    }
    // Written outside the try block, so an exception from the trace function ends the run whatever
    // the row's guard is, and Failed stays untouched.
    TraceWorldEntry(row.Key);
    try {
      if (row.Builtin) {
        row.Builtin(Ctrl);
      } else {
        row.Run();
      }
    } catch (...) {
      if (row.Guard == EntryGuard::None) {
        // Failed is written only on this path, so a caller that tests it should pass in an empty
        // string. The bare throw keeps the exception's own type; the effects of rows already run
        // stay in place.
        if (Failed) *Failed = row.Key;
        throw;
      }
      TraceWorldEntry(row.Key + " failed");
      if (row.Guard == EntryGuard::Block) failedBlock = row.Step;
    }
  }
}

WorldEntryTables::WorldEntryTables()
    : Entry(kEntry, std::size(kEntry)),
      WindowReset(kWindowReset, std::size(kWindowReset)),
      Return(ReturnRowDefs(), ReturnRowCount()) {}

WorldEntryTables& WorldEntry() {
  if (!g_worldEntryTables) g_worldEntryTables = std::make_unique<WorldEntryTables>();
  return *g_worldEntryTables;
}

// Destroys the old tables with the actions registered in them: owners must register again, and
// references taken from WorldEntry() earlier no longer point to a live object.
void ResetWorldEntry() {
  g_worldEntryTables = std::make_unique<WorldEntryTables>();
}

void SetWorldEntryTrace(std::function<void(const std::string&)> trace) {
  g_worldEntryTrace = std::move(trace);
}

void TraceWorldEntry(const std::string& line) {
  if (g_worldEntryTrace) g_worldEntryTrace(line);
}

uint16_t WorldMapFileNumber(uint16_t mapNumber) {
  // Instance maps of one scene share a file this way: each one whose scene is 12 loads
  // data\12.Map. Without the list the number is used unchanged.
  if (DupMisList && DupMisList->IsInstanceMap(mapNumber)) return DupMisList->SceneOfMap(mapNumber);
  return mapNumber;
}

std::string WorldMapPath(uint16_t mapNumber) {
  // ExeDir must end with its own separator, as none is added here.
  return ExeDir + "data\\" + std::to_string(WorldMapFileNumber(mapNumber)) + ".Map";
}

// One object serves the whole program; ResetWorldEntryLinks empties the hooks in place, so a
// reference kept from here stays valid, unlike one from WorldEntry().
TWorldEntryLinks& WorldEntryLinks() {
  static TWorldEntryLinks hooks;
  return hooks;
}

void ResetWorldEntryLinks() {
  WorldEntryLinks() = {};
}

}  // namespace shell
