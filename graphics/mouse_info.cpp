/*
 * Keeps a normal and a hover cursor kind in the mouse state and turns them into the cursor on
 * screen. Setters on the mouse state only record a wish; the cursor object's update step reads it
 * later, picks one kind and passes it to the platform's cursor table, which its constructor fills
 * from the file list. Questions about the game's state go through a shared set of links.
 */
#include "graphics/mouse_info.h"

#include <limits>
#include <string>

#include "platform/cursors.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "platform/singletons.h"

TMouseInfo* MouseInfo = nullptr;
TMouseInfo* MouseInfo2 = nullptr;
uint8_t MouseMode = 0;
Tux_Cursor* Cursor = nullptr;
[[maybe_unused]] const bool kTrackedMouseInfo = platform::TrackSingleton("MouseInfo", MouseInfo);
[[maybe_unused]] const bool kTrackedMouseInfo2 = platform::TrackSingleton("MouseInfo2", MouseInfo2);
[[maybe_unused]] const bool kTrackedCursor = platform::TrackSingleton("Cursor", Cursor);

// A Kind of -1 keeps the stored number and only switches back from hover to normal, so a caller
// can end a hover without knowing which kind was set before.
void TMouseInfo::SetCursorKind(int32_t Kind) {
  if (Kind != -1) NormalKind = Kind;
  UseHover = false;
}

void TMouseInfo::SetHoverCursorKind(int32_t Kind) {
  if (Kind != -1) HoverKind = Kind;
  UseHover = true;
}

// Built on the first call, so code that runs during static initialisation can already use it.
TCursorLinks& CursorLinks() {
  static TCursorLinks links;
  return links;
}

// Slots 2 and 5 share a file, and so do 1 and 6; the file numbers skip 7.
const TCursorFile kCursorFiles[21] = {
    {12, "cursor\\cursor1.ani"},  {1, "cursor\\cursor3.ani"},   {2, "cursor\\cursor4.ani"},
    {3, "cursor\\cursor5.ani"},   {4, "cursor\\cursor11.ani"},  {5, "cursor\\cursor4.ani"},
    {6, "cursor\\cursor3.ani"},   {7, "cursor\\cursor6.ani"},   {8, "cursor\\cursor8.ani"},
    {9, "cursor\\cursor2.ani"},   {10, "cursor\\cursor9.ani"},  {11, "cursor\\cursor10.ani"},
    {13, "cursor\\cursor12.ani"}, {14, "cursor\\cursor13.ani"}, {15, "cursor\\cursor14.ani"},
    {16, "cursor\\cursor15.ani"}, {20, "cursor\\cursor16.ani"}, {17, "cursor\\cursor17.ani"},
    {18, "cursor\\cursor18.ani"}, {19, "cursor\\cursor19.ani"}, {99, "cursor\\cursor99.ani"},
};

namespace {
constexpr size_t kLoadedBeforeFirstShow = 12;
constexpr int32_t kNormalSlot = 12;
constexpr int32_t kFollowSlot = 9;
constexpr int32_t kTargetKind = 7;

// Guards the narrowing to int16_t in ApplyCurrent: 40000 would otherwise wrap to -25536 and name
// another slot.
bool FitsPlatform(int32_t kind) {
  return kind >= std::numeric_limits<int16_t>::min() && kind <= std::numeric_limits<int16_t>::max();
}
}  // namespace

Tux_Cursor::Tux_Cursor() {
  // An exception while loading ends the loop, leaving later files unloaded, but the object is
  // still constructed.
  try {
    LoadCursors();
  } catch (...) {
  }
  CurrentKind = kNormalSlot;
}

Tux_Cursor::~Tux_Cursor() {
  platform::CurrentCursors().Clear();
}

void Tux_Cursor::LoadCursors() {
  platform::Cursors& table = platform::CurrentCursors();
  for (size_t i = 0; i < std::size(kCursorFiles); ++i) {
    // Slot 12 is the first entry in the list, so it is loaded by the time this shows it; the nine
    // entries from index 12 on load afterwards.
    if (i == kLoadedBeforeFirstShow) table.SetScreenCursor(kNormalSlot);
    table.Load(kCursorFiles[i].Slot, ExeDir + kCursorFiles[i].File);
  }
}

void Tux_Cursor::ApplyCurrent() {
  // The table compares, so an unchanged number costs no platform call.
  if (FitsPlatform(CurrentKind)) platform::CurrentCursors().SetScreenCursor(int16_t(CurrentKind));
}

void Tux_Cursor::SetCursor(int32_t Kind) {
  // Compared before kind 0 is mapped, so 0 always shows again.
  if (Kind == CurrentKind) return;
  if (Kind == 0) {
    // CurrentKind stores the mapped 9 or 12, never 0, so repeated requests for 0 ask again and
    // follow a change in walking.
    Kind = links::Ask(CursorLinks().FollowMouseWalk, false) ? kFollowSlot : kNormalSlot;
  }
  // A kind the platform cannot number is not shown.
  if (!FitsPlatform(Kind)) return;
  CurrentKind = Kind;
  ApplyCurrent();
}

bool Tux_Cursor::IsOverCharacterFigure() const {
  const TCursorLinks& h = CursorLinks();
  // Both links are asked before the results are combined, so the second is called even when the
  // first says yes.
  const bool equip = links::Ask(h.EquipFigureHovered, false);
  const bool status = links::Ask(h.StatusFigureHovered, false);
  return equip || status;
}

void Tux_Cursor::Update() {
  ApplyCurrent();
  // While a button is held the kind stays frozen, though the current cursor has just been applied
  // again.
  if (!MouseInfo || MouseInfo->ButtonDown) return;
  const TCursorLinks& h = CursorLinks();
  if (links::Ask(h.InGameWorld, false) && !links::Ask(h.SceneReady, true)) return;
  if (!MouseInfo->UseHover) {
    // Over a figure, a normal kind of 7 wins over the hover kind.
    SetCursor(MouseInfo->NormalKind);
  } else if (IsOverCharacterFigure() && MouseInfo->NormalKind == kTargetKind) {
    SetCursor(kTargetKind);
  } else {
    SetCursor(MouseInfo->HoverKind);
  }
}

void RegisterStartup_MouseInfo(registration::StartupRegistry& tables) {
  tables.RegisterCreate("MouseInfo", [] { MouseInfo = new TMouseInfo(); });
  tables.RegisterCreate("MouseInfo2", [] { MouseInfo2 = new TMouseInfo(); });
  tables.RegisterFree("MouseInfo", [] {
    delete MouseInfo;
    // Update tests this pointer, so it must be null once the object is gone.
    MouseInfo = nullptr;
  });
  tables.RegisterFree("MouseInfo2", [] {
    delete MouseInfo2;
    MouseInfo2 = nullptr;
  });
  tables.RegisterFree("Cursor", [] {
    delete Cursor;
    Cursor = nullptr;
  });
}
