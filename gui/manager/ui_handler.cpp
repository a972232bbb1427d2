/*
 * Keeps the registered windows in drawing order, the last entry of Windows on top, and runs the
 * update and drawing passes over them. AllWindows keeps the order of registration instead and
 * serves the lookup by class. Opening and raising both go through ActivateWindow, which moves a
 * window to the end and then puts notices back above it, except those recorded in yieldedNotices_
 * when a window was opened over them. Drawing ends with pop-ups, tips, hint and cursor, which all
 * depend on the device's FStopObject. Windows are held as raw pointers, so one that leaves must
 * also be cleared from the remembered pointers.
 */
#include "gui/manager/ui_handler.h"

#include <algorithm>

#include "graphics/mouse_info.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"

TFq_UIHandler* UIHandler = nullptr;
TFq_UIHandler* UIHandler2 = nullptr;
[[maybe_unused]] const bool kTrackedUIHandler = platform::TrackSingleton("UIHandler", UIHandler);
[[maybe_unused]] const bool kTrackedUIHandler2 = platform::TrackSingleton("UIHandler2", UIHandler2);

namespace {

bool StaysOnTopPanel(TFq_Component& window) {
  const TFq_panel* panel = window.AsPanel();
  return panel && panel->StayOnTop;
}

bool StaysOnTopFixedForm(TFq_Component& window) {
  const TFq_FixedForm* form = window.AsFixedForm();
  return form && form->StayOnTop;
}

// A message panel that takes its place in the order (the timed notices).
bool IsNotice(TFq_Component& window) {
  // The pointer form of dynamic_cast gives null for any other kind of window, so those count as no
  // notice.
  const auto* panel = dynamic_cast<const TFq_ShortMsgPanel*>(&window);
  return panel && !panel->StayOnTop;
}

}  // namespace

TFq_Component* WindowOfClass(std::string_view Class, const TFq_UIHandler* Handler) {
  if (!Handler) Handler = UIHandler;
  // An empty name finds nothing, even if some window has an empty ClassName.
  if (!Handler || Class.empty()) return nullptr;
  // Activation never reorders AllWindows, so with several windows of one class the earliest
  // registered is found, whichever is on top.
  for (TFq_Component* window : Handler->AllWindows)
    if (window && window->ClassName == Class) return window;
  return nullptr;
}

TFq_UIHandler::TFq_UIHandler(TFq_HInputDevice* Device) : Device_(Device) {}

TFq_UIHandler::~TFq_UIHandler() {
  FreeWindows();
}

// --- Registration --------------------------------------------------------------

void TFq_UIHandler::AddWindow(TFq_Component* Window) {
  // Null is refused here, so the loops over Windows can use their entries unchecked. A window
  // added twice is accepted and gets two entries.
  if (!Window) return;
  Windows.push_back(Window);
  AllWindows.push_back(Window);
  Window->SetHandler(this);
  Window->SetColor(SkinColor);
  Count = int32_t(Windows.size());
}

void TFq_UIHandler::RemoveWindow(TFq_Component* Window) {
  if (!Window) return;
  if (Device_) {
    if (Device_->FStopObject == Window) Device_->FStopObject = nullptr;
    if (Device_->FFocusedObject == Window) Device_->FFocusedObject = nullptr;
    if (Device_->DragObject == Window) Device_->DragObject = nullptr;
  }
  Window->SetHandler(nullptr);
  if (openedInPress_ == Window) openedInPress_ = nullptr;
  std::erase(yieldedNotices_, Window);
  std::erase(lastYielded_, Window);
  if (lastOpened_ == Window) lastOpened_ = nullptr;
  // Only the first entry goes. With A registered twice, [A, B, A] becomes [B, A]; A is still
  // listed, so the check below leaves it active or modal.
  const auto w = std::find(Windows.begin(), Windows.end(), Window);
  if (w != Windows.end()) Windows.erase(w);
  const auto a = std::find(AllWindows.begin(), AllWindows.end(), Window);
  if (a != AllWindows.end()) AllWindows.erase(a);
  Count = int32_t(Windows.size());
  // A window that has left altogether is neither active nor modal any more.
  if (std::find(Windows.begin(), Windows.end(), Window) == Windows.end()) {
    if (ActiveWindow == Window) ActiveWindow = nullptr;
    if (ModalPanel && static_cast<TFq_Component*>(ModalPanel) == Window) ModalPanel = nullptr;
  }
}

// Only compares the pointer and calls nothing on the window. Unlike RemoveWindow it drops every
// entry at once and leaves the window's handler and the device alone.
void TFq_UIHandler::ForgetWindow(TFq_Component* Window) {
  if (openedInPress_ == Window) openedInPress_ = nullptr;
  std::erase(yieldedNotices_, Window);
  std::erase(Windows, Window);
  std::erase(AllWindows, Window);
  Count = int32_t(Windows.size());
  if (ActiveWindow == Window) ActiveWindow = nullptr;
  if (ModalPanel && static_cast<TFq_Component*>(ModalPanel) == Window) ModalPanel = nullptr;
}

void TFq_UIHandler::FreeWindows() {
  // The lists are emptied first, so nothing can reach a freed window, and a
  // window registered twice is freed once.
  std::vector<TFq_Component*> windows = std::move(Windows);
  // A moved-from vector is valid but its content is unspecified; clear makes it surely empty.
  Windows.clear();
  AllWindows.clear();
  Count = 0;
  ActiveWindow = nullptr;
  ModalPanel = nullptr;
  openedInPress_ = nullptr;
  yieldedNotices_.clear();
  std::vector<TFq_Component*> freed;
  for (TFq_Component* window : windows) {
    // This test must come before Parent is read: for [A, B, A] the third entry may point to an A
    // that was already deleted.
    if (std::find(freed.begin(), freed.end(), window) != freed.end()) continue;
    freed.push_back(window);
    // A registered control that has a parent belongs to that parent.
    if (window->Parent) continue;
    window->SetHandler(nullptr);
    delete window;
  }
}

// --- Order, activation, modal --------------------------------------------------------

void TFq_UIHandler::ActivateWindow(TFq_Component* Window, bool Flag) {
  if (Flag) {
    ActiveWindow = Window;
    const auto it = std::find(Windows.begin(), Windows.end(), Window);
    // A null or unregistered window still becomes ActiveWindow, but the order stays as it is. The
    // return also keeps a null from being dereferenced below.
    if (it == Windows.end()) return;
    std::rotate(it, it + 1, Windows.end());
    // A window brought up again (not opened) stays under the notices shown
    // before it was opened.
    if (Window != opening_ && !IsNotice(*Window)) {
      // Visible notices that have not yielded move to the end, and both parts keep their order.
      // Raising W in [W, X, N], with N such a notice, gives [X, N, W] after the rotation and [X,
      // W, N] here.
      std::stable_partition(Windows.begin(), Windows.end(), [this](TFq_Component* w) {
        return !(w->Visible && IsNotice(*w) &&
                 std::find(yieldedNotices_.begin(), yieldedNotices_.end(), w) ==
                     yieldedNotices_.end());
      });
    }
    // The others give the top place up; a second entry of the same window
    // is not another window.
    for (size_t i = 0; i + 1 < Windows.size(); ++i) {
      TFq_Component* other = Windows[i];
      if (other != Window && other->IsMovableWindow()) other->SetActive(false);
    }
    return;
  }
  // Only the top window hands its place on; deactivating a lower one changes nothing.
  if (Windows.empty() || Windows.back() != Window) return;
  // The decrement sits in the condition, so the search starts just below the top: with three
  // windows it looks at 1, then 0. If none is visible, the order and ActiveWindow stay as they
  // are.
  for (size_t i = Windows.size() - 1; i-- > 0;) {
    if (Windows[i]->Visible) {
      ActivateWindow(Windows[i], true);
      return;
    }
  }
}

void TFq_UIHandler::BeginPress(bool SecondOfDouble) {
  // The second press of a double click belongs to the first one's press.
  if (!SecondOfDouble) openedInPress_ = nullptr;
}

void TFq_UIHandler::OpenWindow(TFq_Component* Window) {
  lastYielded_.clear();
  if (Window && IsNotice(*Window)) {
    // A notice that is opened again loses its yielded mark, so from now on it goes back above
    // windows that are brought up again.
    std::erase(yieldedNotices_, Window);
  } else {
    for (TFq_Component* w : Windows)
      if (w->Visible && IsNotice(*w) &&
          std::find(yieldedNotices_.begin(), yieldedNotices_.end(), w) == yieldedNotices_.end()) {
        yieldedNotices_.push_back(w);
        // Holds only the notices that yielded to this opening, not those marked before, so that
        // TakePlace can undo exactly this one.
        lastYielded_.push_back(w);
      }
  }
  lastOpened_ = Window;
  // Set just for this call: it tells ActivateWindow that the window is being opened, not brought
  // up again.
  opening_ = Window;
  ActivateWindow(Window, true);
  opening_ = nullptr;
  NoteOpened(Window);
}

void TFq_UIHandler::TakePlace(TFq_Component* Window, TFq_Component* Replaced) {
  if (!Window || !Replaced || Window == Replaced) return;
  const auto from = std::find(Windows.begin(), Windows.end(), Window);
  if (from == Windows.end() || std::find(Windows.begin(), Windows.end(), Replaced) == Windows.end())
    return;
  Windows.erase(from);
  // The position is searched again because the erase shifted the entries and invalidated
  // iterators. The window lands directly above the replaced one: [R, A, W] becomes [R, W, A].
  Windows.insert(std::find(Windows.begin(), Windows.end(), Replaced) + 1, Window);
  // When the window opened last slips into another's place, its opening no longer counts against
  // the notices: those it made yield lose their mark. Clearing lastOpened_ afterwards keeps this
  // from happening twice.
  if (Window != lastOpened_) return;
  for (TFq_Component* notice : lastYielded_)
    std::erase(yieldedNotices_, notice);
  lastYielded_.clear();
  lastOpened_ = nullptr;
}

void TFq_UIHandler::NoteOpened(TFq_Component* Window) {
  // Tip windows are not remembered, so RaiseOpenedInPress does not lift one.
  if (Window && !Window->TipWindow) openedInPress_ = Window;
}

// Puts the window opened during the current press back on top if something else was raised over it
// since. The pointer is kept until BeginPress starts a new press, so repeated calls are possible.
void TFq_UIHandler::RaiseOpenedInPress() {
  TFq_Component* opened = openedInPress_;
  if (!opened || !opened->Visible || Windows.empty() || Windows.back() == opened) return;
  if (std::find(Windows.begin(), Windows.end(), opened) == Windows.end()) return;
  ActivateWindow(opened, true);
}

void TFq_UIHandler::MoveToIndex(TFq_Component* Window, int32_t Index) {
  const auto it = std::find(Windows.begin(), Windows.end(), Window);
  // The sign is tested before the cast, as a negative index would turn into a huge size_t.
  if (it == Windows.end() || Index < 0 || size_t(Index) >= Windows.size()) return;
  const auto to = Windows.begin() + Index;
  // Each rotation shifts only the entries between the two places. In [A, B, C, D], moving D to 1
  // gives [A, D, B, C], and moving A to 2 gives [B, C, A, D].
  if (to < it) {
    std::rotate(to, it, it + 1);
  } else {
    std::rotate(it, it + 1, to + 1);
  }
}

void TFq_UIHandler::SetModal(bool Flag, TFq_ShortMsgPanel* Panel) {
  if (!Flag) {
    // Ending the modal state ignores Panel and leaves the order and ActiveWindow alone.
    ModalPanel = nullptr;
    return;
  }
  ActivateWindow(Panel, true);
  ModalPanel = Panel;
}

void TFq_UIHandler::SetRestrictedMode(bool Flag) {
  Restricted = Flag;
  if (Flag && ActiveWindow && Device_) Device_->SetFocusObject(ActiveWindow->FirstFocusable());
}

void TFq_UIHandler::HideAll() {
  for (TFq_Component* window : Windows)
    window->SetVisible(false);
}

void TFq_UIHandler::SetSkinColor(uint32_t Color) {
  // Stored as well as applied, because AddWindow gives this colour to windows registered later.
  SkinColor = Color;
  for (size_t i = 0; i < Windows.size(); ++i)
    Windows[i]->SetColor(Color);
}

TFq_Component* TFq_UIHandler::CloseTopmost() {
  const bool shortMemory = MemoryMode == ShortMemory;
  for (size_t i = Windows.size(); i-- > 0;) {
    TFq_Component* window = Windows[i];
    if (!window->Visible || !window->EscClosable || window->TipWindow ||
        window->EscRole == TEscRole::AlwaysPresent) {
      continue;
    }
    // The mini map on top stops Esc, except in the short memory mode.
    if (!shortMemory && window->EscRole == TEscRole::BlocksEsc) return nullptr;
    window->CloseByEsc();
    PlayCloseSound();
    return window;
  }
  return nullptr;
}

// --- Frame passes -----------------------------------------------------------------------
// Windows may move themselves in the order or leave while they are drawn, so
// the passes index the live list.

void TFq_UIHandler::UpdateWindows() {
  for (size_t i = 0; i < Windows.size(); ++i)
    Windows[i]->Update();
}

void TFq_UIHandler::DrawWindows() {
  // DrawPopups, DrawTips and SetCursor use Device_ without a test and rely on this one.
  if (!Device_) return;
  TFq_HInputDevice& device = *Device_;
  for (size_t i = 0; i < Windows.size(); ++i) {
    TFq_Component& window = *Windows[i];
    if (StaysOnTopPanel(window) || window.TipWindow) continue;
    if (OnlyMarked && !window.ShowWhenRestricted) continue;
    try {
      window.PaintTree(device);
    } catch (...) {
      // A failing window loses only its own drawing.
    }
  }
  // The stay-on-top windows are painted over the rest, in their own order. OnlyMarked is not
  // consulted here, so they are drawn in that mode too.
  for (size_t i = 0; i < Windows.size(); ++i) {
    TFq_Component& window = *Windows[i];
    if (window.TipWindow) continue;
    if (StaysOnTopPanel(window) || StaysOnTopFixedForm(window)) window.PaintTree(device);
  }

  TFq_GrBasic* stop = device.FStopObject;
  const TGuiLinks& s = GuiLinks();
  links::Call(s.SetMouseOverInterface, stop != nullptr);
  // The pop-ups follow what this frame found under the mouse, then draw
  // above every window, so no window opened or raised since covers them.
  DrawPopups();
  DrawTips();
  if (device.FStopObject) device.FStopObject->DrawHint();
  links::Call(s.StopObjectSeen, device.FStopObject);
  SetCursor();
}

void TFq_UIHandler::DrawTips() {
  TFq_HInputDevice& device = *Device_;
  // Painting a tip may change FStopObject. The saved value is put back after the loop, also when a
  // tip throws, since the catch stays inside the loop.
  TFq_GrBasic* const stop = device.FStopObject;
  for (size_t i = 0; i < Windows.size(); ++i) {
    TFq_Component& window = *Windows[i];
    if (!window.TipWindow || !window.Visible) continue;
    try {
      window.PaintTree(device);
    } catch (...) {
    }
  }
  // A tip is never what the mouse is over.
  device.FStopObject = stop;
}

void TFq_UIHandler::DrawPopups() {
  TFq_GrBasic* stop = Device_->FStopObject;
  const TGuiLinks& s = GuiLinks();
  // The role is used as an index into Popups, so None and values from Count upwards are kept out.
  if (stop && stop->PopupRole != TPopupRole::None && stop->PopupRole < TPopupRole::Count) {
    // A hook that answers true ends the pass here and the pop-ups are not hidden. With false, or
    // with no role, HidePopups is called.
    if (links::Ask(s.Popups[size_t(stop->PopupRole)], false, *stop, *Device_)) return;
  }
  links::Call(s.HidePopups);
}

void TFq_UIHandler::SetCursor() {
  if (!MouseInfo) return;
  TFq_GrBasic* stop = Device_->FStopObject;
  if (!stop) {
    MouseInfo->SetCursorKind(-1);
    return;
  }
  // Objects of the map have no cursor of their own: the controls' default.
  const TFq_Component* control = stop->AsComponent();
  MouseInfo->SetHoverCursorKind(control ? control->CursorKind : 2);
}

// Paints in plain list order, with tips and stay-on-top windows at their own places and no pop-ups
// or cursor change. Nothing is caught, so a window that throws ends the pass.
void TFq_UIHandler::DrawWindowsSimple() {
  if (!Device_) return;
  for (size_t i = 0; i < Windows.size(); ++i)
    Windows[i]->PaintTree(*Device_);
  if (Device_->FStopObject) Device_->FStopObject->DrawHint();
}
