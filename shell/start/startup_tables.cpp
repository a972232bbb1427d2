/*
 * Holds the creation and free orders as constant rows and copies them into a StartupTables object,
 * where subsystems attach their functions by key. Registration fills a row in place and does not
 * add, remove or move one, so the order in which subsystems register has no effect on the order of
 * the rows. One table object serves the whole program and is made on first use. An optional trace
 * function, kept beside it, receives the lines passed to TraceStartup.
 */
#include "shell/start/startup_tables.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "shell/main_form.h"

namespace shell {
namespace {

// One creation row as written in the constant tables. Guard and Builtin have defaults, so a row
// that a subsystem fills later needs only its marker, key and owner, as in {"e4", "SoundPlayer",
// 2}.
struct SetupDef {
  // Not an identifier: many rows share one marker, such as the several "e4" rows.
  const char* Marker;
  // The name RegisterCreate searches for, so it must match the registering subsystem's spelling
  // exactly and stay unique over both creation tables; a second row with the same key would not be
  // reached.
  const char* Key;
  uint8_t Owner;
  SetupGuard Guard = SetupGuard::Block;
  // Null leaves the row open for RegisterCreate. Owner 4 alone does not imply a step:
  // DeveloperPanels and ClientSocket3 belong to it and are still open.
  FormStep Builtin = nullptr;
};

// One-letter names keep the table rows short. Rows that state no guard get Block from the default
// in SetupDef.
constexpr SetupGuard B = SetupGuard::Block;
// Given to LoginMusic, DrawFont and the rows after the main block.
constexpr SetupGuard S = SetupGuard::Swallow;
// TRelateTblMng is the row that uses this; it matters only when its owner also registers a
// FirstCall.
constexpr SetupGuard F = SetupGuard::SwallowFirstCall;

// The creation order. Owner 4 is the shell; its rows with a step are built
// here, the others come with later parts of the shell.
const SetupDef kSetup[] = {
    {"e1", "FirstActions", 4, B, &TForm1::StepFirstActions},
    {"e2", "StartOptions", 4, B, &TForm1::StepStartOptions},
    {"e3", "Display", 4, B, &TForm1::StepDisplay},
    {"e4", "WindowsKind", 4, B, &TForm1::StepWindowsKind},
    {"e4", "SoundPlayer", 2},
    {"e4", "FCtrl", 4, B, &TForm1::StepGameControl},
    {"e4", "fMouse", 4, B, &TForm1::StepMouse},
    {"e4", "MouseInfo", 2},
    {"e4", "MouseInfo2", 2},
    {"e4", "TextDrawing", 1},
    {"e5", "TextColors", 2},
    {"e5", "Buffers", 4, B, &TForm1::StepBuffers},
    {"e5", "PicDB", 4, B, &TForm1::StepPictureDatabase},
    {"e5", "LoadingPictures", 4, B, &TForm1::StepLoadingPictures},
    {"e5", "InputDevice", 3},
    {"e5", "UIHandler", 3},
    {"e5", "LoadingThread", 4, B, &TForm1::StepLoadingThread},
    {"e5", "MiniMapPictures", 4, B, &TForm1::StepMiniMapPictures},
    {"e6", "LoginMusic", 4, S, &TForm1::StepLoginMusic},
    {"e6", "DupMisList", 7},
    {"e6", "TPlaceManage", 19},
    {"e6", "DrawFont", 1, S},
    {"e7", "TalkTable", 7},
    {"e7", "ItemTable", 7},
    {"e7", "SkillMenuTable", 7},
    {"e7", "BuildingTable", 7},
    {"e7", "RobotTable", 7},
    {"e7", "NpcTable", 7},
    {"e7", "MarkTable", 7},
    {"e7", "FormulaTable", 7},
    {"e7", "SkillTable", 7},
    {"e7", "Pv_TMotionSkill", 14},
    {"e7", "SceneTable", 7},
    {"e7", "TRelateTblMng", 19, F},
    {"e7", "Compound2Table", 7},
    {"e7", "FightSceneTable", 7},
    {"e7", "FightEnterTable", 7},
    {"e7", "Queues", 4, B, &TForm1::StepQueues},
    {"e7", "TWk_Door", 18},
    {"e7", "Calculator", 7},
    {"e7", "TFightManage", 15},
    {"e7", "TTradeManage", 20},
    {"e7", "TTradeFNpcManage", 20},
    {"e7", "TTradeUtensilManage", 20},
    {"e7", "TVenderManage", 20},
    {"e7", "TGmManage", 30},
    {"e7", "TWk_OrganManage", 24},
    {"e8", "TCastleManage", 24},
    {"e8", "TBrManage", 24},
    {"e8", "TSportManage", 27},
    {"e8", "TrafficManage", 9},
    {"e8", "RidePet", 9},
    {"e8", "GroundPack", 2},
    {"e8", "SwmPack", 2},
    {"e8", "TSwmData", 8},
    {"e8", "VoicePacks", 2},
    {"e8", "WemPack", 2},
    {"e8", "PixelBits", 2},
    {"e8", "WorldPlayers", 9},
    {"e8", "LocalPlayer", 10},
    {"e8", "PlayersArray", 9},
    {"e8", "ScratchHuman", 9},
    {"e8", "CheckBmp", 4, B, &TForm1::StepCheckBmp},
    {"e8", "EffectManage", 8},
    {"e8", "MovieQueue", 4, B, &TForm1::StepMovieQueue},
    {"e9", "SceneMap", 8},
    {"e9", "FConnect", 5},
    {"e9", "ConnectionFlags", 4, B, &TForm1::StepConnectionFlags},
    {"e9", "TEventManage", 18},
    {"e9", "Ground", 4, B, &TForm1::StepGround},
    {"e10", "DeveloperPanels", 4},
    {"e10", "TThingManage", 11},
    {"e10-1", "TUtensilManage", 26},
    {"e10-2", "TStructManage", 25},
    {"e10-3", "TRoadManage", 25},
    {"e10-4", "TAirManage", 25},
    {"e10-5", "TFarmerManage", 25},
    {"e10-6", "TWorldVillageManage", 25},
    {"e10-7", "TStudentManage", 25},
    {"e10-8", "TPillarManage", 26},
    {"e10-9", "TGdThingManage", 11},
    {"e10-9", "TGdThingInSpecFloor", 26},
    {"e10-10", "DragItem", 11},
    {"e10-11", "DragItem2", 11},
    {"e10-12", "TBankThingManage", 11},
    {"e10-13", "TINNManage", 17},
    {"e10-14", "TGy_CampManage", 8},
    {"e10-15", "TGdTownManage", 8},
    {"e10-16", "TAllFormManager", 3},
    {"e10-17", "TKz_ShoppingManager", 21},
    {"e10-18", "TKz_MaidManager", 26},
    {"e10-19", "TKz_EffectManage", 8},
    {"e11", "TAvgManage", 18},
    {"e12", "TRz_VillageCardManage", 25},
    {"e13", "TCastleEdit", 24},
    {"e14", "SpecActionSet", 1},
    {"e14", "ZoomRect", 4, B, &TForm1::StepZoomRect},
    {"e14", "InnSleepAnim", 2},
    {"e14", "StatusReaders", 4, B, &TForm1::StepStatusReaders},
    {"e14", "ClientSocket3", 4},
    {"e14", "BattlePicNames", 15},
    {"e14", "TrimPicNames", 7},
    {"e14", "MoviePicNames", 18},
    {"e14", "Pv_StarSystem", 18},
    {"e14", "CenterLight", 8},
    {"e14", "FrameTimer", 4, B, &TForm1::StepFrameTimer},
    {"e14", "Mp3Player", 2},
};

// Rows run after the main block, each in its own guard.
const SetupDef kAfterBlock[] = {
    {"e15", "TChangeBody", 23, S},
    {"e16", "TCostMoneyDoFuncManager", 21, S},
    {"e17", "TActivityManager", 21, S},
    {"e18", "TFixedActionMgr", 9, S},
};

// One free row. Unlike the creation tables, a key may stand here twice: TINNManage has a row in
// step 4 and another in step 6, and both take the same function.
struct FreeDef {
  // The rows below are grouped by this number in rising order, so a new row belongs inside the
  // group of its step.
  uint8_t Step;
  const char* Key;
  uint8_t Owner;
  // Set for objects the shell frees through its own TForm1 method; RegisterFree refuses such a
  // key.
  FormStep Builtin = nullptr;
};

// The free order: the first objects (step 4), the sound player, buffers and
// display (step 5), then the rest (step 6). Each global is emptied after it
// is freed, and a missing object is skipped.
const FreeDef kFree[] = {
    {4, "Cursor", 2},
    {4, "TWk_Door", 18},
    {4, "TEventManage", 18},
    {4, "SceneMap", 8},
    {4, "LocalPlayer", 10},
    {4, "WorldPlayers", 9},
    {4, "PlayersArray", 9},
    {4, "ScratchHuman", 9},
    {4, "CheckBmp", 4, &TForm1::FreeCheckBmp},
    {4, "EffectManage", 8},
    {4, "MovieQueue", 4, &TForm1::FreeMovieQueue},
    {4, "TBrManage", 24},
    {4, "TCastleManage", 24},
    {4, "DupMisList", 7},
    {4, "TPlaceManage", 19},
    {4, "HumManage", 8},
    {4, "WHumManage", 8},
    {4, "TFightManage", 15},
    {4, "TWk_TeamManage", 17},
    {4, "TFNpcManage", 17},
    {4, "TEquipManage", 11},
    {4, "TTradeManage", 20},
    {4, "TTradeFNpcManage", 20},
    {4, "TVenderManage", 20},
    {4, "TGmManage", 30},
    {4, "Calculator", 7},
    {4, "GroundPack", 2},
    {4, "WemPack", 2},
    {4, "SwmPack", 2},
    {4, "TSwmData", 8},
    {4, "TWk_OrganManage", 24},
    {4, "TSportManage", 27},
    {4, "FCtrl", 4, &TForm1::FreeGameControl},
    {4, "fMouse", 4, &TForm1::FreeMouse},
    {4, "MouseInfo", 2},
    {4, "FConnect", 5},
    {4, "TThingManage", 11},
    {4, "TGdThingManage", 11},
    {4, "DragItem", 11},
    {4, "DragItem2", 11},
    {4, "TBankThingManage", 11},
    {4, "TINNManage", 17},
    {4, "TAllFormManager", 3},
    {4, "TKz_ShoppingManager", 21},
    {4, "TKz_MaidManager", 26},
    {4, "TKz_EffectManage", 8},
    {4, "InputDevice", 3},
    {4, "UIHandler", 3},
    {4, "UIHandler2", 3},
    {4, "InputDevice2", 3},
    {5, "SoundPlayer", 2},
    {5, "JmaSets", 4},
    {5, "Buffers", 4, &TForm1::FreeBuffers},
    // The text drawing made on the display ends with it.
    {5, "TextDrawing", 1},
    {5, "Display", 4, &TForm1::FreeDisplay},
    {5, "DXSound1", 2},
    {6, "ReceiveQueue", 4, &TForm1::FreeReceiveQueue},
    {6, "SendQueue", 4, &TForm1::FreeSendQueue},
    {6, "TrafficManage", 9},
    {6, "Pv_TThrowGame", 27},
    {6, "ScratchHuman2", 9},
    {6, "ScratchHuman3", 9},
    {6, "ScratchHuman4", 9},
    {6, "ScratchHuman5", 9},
    {6, "ScratchRoleImage1", 6},
    {6, "ScratchRoleImage2", 6},
    {6, "ScratchItemGrid", 11},
    {6, "BattlePicNames", 15},
    {6, "TrimPicNames", 7},
    {6, "MoviePicNames", 18},
    {6, "Pv_StarSystem", 18},
    {6, "FightSceneTable", 7},
    {6, "FightEnterTable", 7},
    {6, "TZpOggPlayer", 2},
    {6, "TGdThingInSpecFloor", 26},
    {6, "MouseInfo2", 2},
    {6, "PicDB", 4, &TForm1::FreePictureDatabase},
    {6, "DrawFont", 1},
    {6, "TalkTable", 7},
    {6, "ItemTable", 7},
    {6, "BuildingTable", 7},
    {6, "RobotTable", 7},
    {6, "NpcTable", 7},
    {6, "MarkTable", 7},
    {6, "FormulaTable", 7},
    {6, "SkillTable", 7},
    {6, "Pv_TMotionSkill", 14},
    {6, "SceneTable", 7},
    {6, "TRelateTblMng", 19},
    {6, "Compound2Table", 7},
    {6, "TTradeUtensilManage", 20},
    {6, "RidePet", 9},
    {6, "VoicePacks", 2},
    {6, "Ground", 4, &TForm1::FreeGround},
    {6, "TUtensilManage", 26},
    {6, "TStructManage", 25},
    {6, "TRoadManage", 25},
    {6, "TAirManage", 25},
    {6, "TFarmerManage", 25},
    {6, "TWorldVillageManage", 25},
    {6, "TStudentManage", 25},
    {6, "TINNManage", 17},
    {6, "TGy_CampManage", 8},
    {6, "TGdTownManage", 8},
    {6, "TAvgManage", 18},
    {6, "TRz_VillageCardManage", 25},
    {6, "CenterLight", 8},
    {6, "Mp3Player", 2},
    {6, "TChangeBody", 23},
    {6, "PixelBits", 2},
    {6, "CloudManage", 2},
    {6, "TPillarManage", 26},
    {6, "TVu_GMForm", 12},
    {6, "TCastleEdit", 24},
    {6, "TOq_TacticsBagManage", 22},
    {6, "DeveloperList", 4},
    {6, "SpecActionSet", 1},
    {6, "SkillMenuTable", 7},
    {6, "TCostMoneyDoFuncManager", 21},
    {6, "TActivityManager", 21},
    {6, "TFixedActionMgr", 9},
};

// Null until ProgramTables or ResetProgramTables is called, so registration code may run before
// anything has set the tables up.
std::unique_ptr<StartupTables> g_tables;
// Kept apart from the tables, so ResetProgramTables leaves an installed trace in place.
std::function<void(const std::string&)> g_trace;

}  // namespace

// Copies the constant rows in table order, with the shell's own steps already bound and the
// owners' functions empty. The main rows go in before the after-block rows, and both share one
// vector, so the AfterBlock flag is what tells them apart afterwards.
StartupTables::StartupTables() {
  for (const SetupDef& d : kSetup)
    setup_.push_back(SetupRow{d.Marker, d.Key, d.Owner, d.Guard, false, d.Builtin, {}, {}});
  // These rows differ from the ones above only in the true passed for AfterBlock.
  for (const SetupDef& d : kAfterBlock)
    setup_.push_back(SetupRow{d.Marker, d.Key, d.Owner, d.Guard, true, d.Builtin, {}, {}});
  // The free order is a list of its own and not the creation order reversed: TWk_Door is freed
  // before SceneMap, although it is also created before it.
  for (const FreeDef& d : kFree)
    free_.push_back(FreeRow{d.Step, d.Key, d.Owner, d.Builtin, {}});
}

// Finds the row by a linear search and stops at the first match. An unknown key throws instead of
// being ignored, so a misspelt name shows up at registration and not as an object that is silently
// never created.
void StartupTables::RegisterCreate(std::string_view Key, Action Create, Action FirstCall) {
  for (SetupRow& row : setup_) {
    if (row.Key != Key) continue;
    // HasOwner is true for a shell step as well as for an earlier registration, so registering
    // "Display" ends here with the same message as registering "TalkTable" twice.
    if (row.HasOwner()) throw std::logic_error("start-up row registered twice: " + row.Key);
    row.Create = std::move(Create);
    row.FirstCall = std::move(FirstCall);
    return;
  }
  throw std::logic_error("no start-up row named " + std::string(Key));
}

// Goes through the whole list instead of stopping at a match, since a key may have several rows.
// For "TINNManage" one call fills the step 4 row and the step 6 row.
void StartupTables::RegisterFree(std::string_view Key, Action Free) {
  bool found = false;
  for (FreeRow& row : free_) {
    if (row.Key != Key) continue;
    if (row.HasOwner()) throw std::logic_error("free row registered twice: " + row.Key);
    // Copied, not moved, because a later row with the same key needs the function too.
    row.Free = Free;
    found = true;
  }
  // Thrown only after the full pass, when no row matched.
  if (!found) throw std::logic_error("no free row named " + std::string(Key));
}

// The returned reference stays valid until ResetProgramTables replaces the object, so callers
// should not keep it across a reset.
StartupTables& ProgramTables() {
  if (!g_tables) g_tables = std::make_unique<StartupTables>();
  return *g_tables;
}

// Drops the old object with every function registered in it; only the shell's own steps are bound
// again, and subsystems have to register anew.
void ResetProgramTables() {
  g_tables = std::make_unique<StartupTables>();
}

// Passing an empty function turns the trace off.
void SetStartupTrace(std::function<void(const std::string&)> trace) {
  g_trace = std::move(trace);
}

void TraceStartup(const std::string& line) {
  // Calling an empty std::function would throw std::bad_function_call, hence the test.
  if (g_trace) g_trace(line);
}

}  // namespace shell
