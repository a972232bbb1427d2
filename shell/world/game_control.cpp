/*
 * Implements the game-control object and the hiding of the always-visible windows. The constructor
 * reads the login setting, while the world entry and the window reset are handed to step tables
 * that work on this object. Objects of other subsystems are reached through the hooks in
 * WorldEntryLinks.
 */
#include "shell/world/game_control.h"

#include <vector>

#include "features/pets/time_effect_status.h"
#include "features/travel/map_frame.h"
#include "features/travel/mini_map_forms.h"
#include "hud/chat_log.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/usability_checks.h"
#include "shell/main_form.h"
#include "shell/start/start_options.h"
#include "shell/world/world_entry.h"

TFCtrl* FCtrl = nullptr;
// The constant exists so that the call runs while globals are initialised.
[[maybe_unused]] const bool kTrackedFCtrl = platform::TrackSingleton("FCtrl", FCtrl);

uint8_t ChosenServerFlag = 0;
std::string ChosenServerName;

namespace {

constexpr const char* kLoginSetFile = "GameLoginSet.txt";

// The first line of a text file (without its line end); empty when the file
// is missing or empty.
std::string FirstLine(const std::vector<uint8_t>& bytes) {
  std::string line;
  for (const uint8_t b : bytes) {
    if (b == '\n') break;
    line.push_back(char(b));
  }
  // With Windows line ends the loop stops at the line feed and leaves the carriage return, so
  // "1\r\n" becomes "1".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

TFCtrl::TFCtrl() : WalkTick(GetTickCount()) {
  ReadLoginSet();
}

TFCtrl::~TFCtrl() {
  // FCtrl must still point at this object during deletion; clearing it first would skip the hook.
  if (FCtrl != this) return;
  const shell::TWorldEntryLinks& hooks = shell::WorldEntryLinks();
  links::Call(hooks.FreeFurnitureDrawer);
}

void TFCtrl::EnterWorld() {
  shell::WorldEntry().Entry.Run(*this);
}

void TFCtrl::ResetWorldWindows() {
  shell::WorldEntry().WindowReset.Run(*this);
}

void TFCtrl::ReadLoginSet() {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(kLoginSetFile, bytes)) return;
  const std::optional<int32_t> value = ParseIntParam(FirstLine(bytes));
  // Only ever switches the flag on, and any non-zero number counts the same: "7" stores 1, while
  // "0" leaves the current value.
  if (value && *value != 0) NamedAccountLogin = 1;
}

void TFCtrl::CancelDeferredQuit() {
  Sleep(0);
  // The pending action lives in the main window, so without one there is nothing to drop.
  if (!Form1) return;
  Form1->DeferredAction = 0;
  Form1->DeferredSince = 0;
}

void HideHudWindows() {
  const shell::TWorldEntryLinks& hooks = shell::WorldEntryLinks();
  using shell::HudWindow;
  links::Call(hooks.HideHudWindow, HudWindow::ChatInputBar);
  if (TimeEffectStatusForm) TimeEffectStatusForm->Hide();
  for (const HudWindow window : {HudWindow::MainButtonBar, HudWindow::FunctionButtonBar,
                                 HudWindow::StatusBar, HudWindow::HotKeyBar}) {
    links::Call(hooks.HideHudWindow, window);
  }
  if (TalkMsgForm) TalkMsgForm->SetVisible(false);
  CloseServiceWindows();
  // The short memory mode never made the map windows.
  if (!Form1 || MemoryMode != ShortMemory) HideMiniMapWindows();
  if (MainMapFrame && MainMapFrame->Visible) MainMapFrame->Hide();
}
