/*
 * Builds the small click menus of the main interface, a bar that slides in at the right screen
 * edge, and the helpers in namespace menus that the debug menu shares. The pop-up menu hides
 * itself and opens a submenu, whose buttons arm a cursor mode, send a party request or call a
 * link. The windows find one another through global pointers, which may be null and are tested
 * before use; each destructor clears its own.
 */
#include "hud/menus/system_menus.h"

#include <algorithm>
#include <array>
#include <utility>

#include "actors/base_player.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/manager/window_registry.h"
#include "hud/main_buttons.h"
#include "hud/quit_links.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "sound/sound_player.h"

TXe_GamePopupMenu* Xe_GamePopupMenu = nullptr;
TXe_GameFight* Xe_GameFight = nullptr;
TXe_GameSystem* Xe_GameSystem = nullptr;
TVu_FriendSystem* Vu_FriendSystem = nullptr;
TVu_GMPickMenu* Vu_GMPickMenu = nullptr;
TWk_SystemTeam* Wk_SystemTeam = nullptr;
TWk_ActPose* Wk_ActPose = nullptr;
TXe_GamePlatform* Xe_GamePlatform = nullptr;

TSystemMenuLinks& SystemMenuLinks() {
  static TSystemMenuLinks links;
  return links;
}

namespace {

constexpr uint32_t kMenuSkin = 0xFFFFFF;
// Shared by the pop-up menu and the slide-out bar. In the pop-up the index is also the case number
// in EntryClick, so reordering the captions means reordering the cases.
constexpr const char* kMenuCaptions[6] = {"Wear", "war", "Team", "Ally", "Misc", "Sys"};
// The cursor modes the menus arm.
constexpr uint8_t kPkMode = 1, kJoinPartyMode = 2, kSpectateMode = 3, kJoinBattleMode = 4;
// The emotes of the action-pose menu.
constexpr uint8_t kLayEmote = 26, kDeadEmote = 30, kPrepEmote = 16;
constexpr uint8_t kAnyDirection = 255;

int32_t ScreenW() {
  return ScreenWidth;
}
int32_t ScreenH() {
  return ScreenHeight;
}

// The left of a button centred horizontally in its window.
int32_t MenuCentredLeft(int32_t WindowWidth, int32_t ButtonWidth) {
  // Rounds down: a button of 64 in a window of 177 starts at 113 / 2 = 56.
  return (WindowWidth - ButtonWidth) / 2;
}

void PlayPose(uint8_t Code) {
  if (LocalPlayer) LocalPlayer->PlayEmote(Code, kAnyDirection);
}

}  // namespace

// --- Shared steps ---------------------------------------------------------------------

namespace menus {

// Two places have to agree on the mode: the linked mouse setup, and the cursor kind kept by
// MouseInfo. Either may be absent without stopping the other.
void ArmCursorMode(uint8_t Mode) {
  links::Call(MainButtonsLinks().SetupMouse, Mode);
  if (MouseInfo) MouseInfo->SetCursorKind(Mode);
}

// TeamRole 2 is a member and 1 the leader. A player without a team is neither, so callers that
// turn away members let leaders and lone players through.
bool PartyMember() {
  return LocalPlayer && LocalPlayerBase()->TeamRole == 2;
}

bool PartyLeader() {
  return LocalPlayer && LocalPlayerBase()->TeamRole == 1;
}

// Sends the same 13/4 that a leaving member sends, then empties the local list without waiting for
// an answer. The role is not tested here; that is left to the caller.
void DissolveParty() {
  if (FConnect) FConnect->Send(13, 4, 0);
  if (!LocalPlayer) return;
  // The list is read before the first clear, which may close it up.
  const TBasePlayer& self = *LocalPlayerBase();
  // Holds at most three ids. Members are read from index 1 on, so a TeamSize of 2 copies entries 1
  // and 2, and a larger size than 3 is cut to fit.
  std::array<int32_t, 3> slots{};
  const size_t count = std::min<size_t>(self.TeamSize, slots.size());
  for (size_t i = 0; i < count; ++i)
    slots[i] = self.TeamMembers[i + 1].TargetId;
  for (size_t i = 0; i < count; ++i)
    links::Call(SystemMenuLinks().ClearTeam, slots[i]);
  links::Call(SystemMenuLinks().ClearTeam, int32_t(0));
}

void PlayMenuSound() {
  PlaySoundByName(ExeDir + "sound\\wav0151.wav");
}

// Goes through Show and Hide, where ToggleVisibleOfClass uses SetVisible, so pick the one whose
// steps the window needs. The call is recorded first, even if no window of the class exists.
void ToggleWindowOfClass(const char* Class) {
  gui::WindowFacade(Class).Record("ToggleVisible");
  if (TFq_Component* window = WindowOfClass(Class)) {
    if (window->Visible)
      window->Hide();
    else
      window->Show();
  }
}

void ToggleVisibleOfClass(const char* Class) {
  gui::WindowFacade(Class).Record("ToggleVisible");
  if (TFq_Component* window = WindowOfClass(Class)) window->SetVisible(!window->Visible);
}

// Width and Height are the size on screen, SrcWidth and SrcHeight the part of the picture used:
// the pop-up draws a 60 by 30 part as 40 by 28. The button is made as a child of Parent; callers
// keep the pointer just for access, and some drop it. An empty Action leaves the button without a
// click handler.
TFq_Button* MenuButton(TFq_GrBasic* Parent, const std::string& Caption, int32_t Left, int32_t Top,
                       int32_t Width, int32_t Height, int32_t SrcWidth, int32_t SrcHeight,
                       uint32_t SkinColour, std::function<void()> Action) {
  auto* b = new TFq_Button(Parent);
  b->SetPicture("btn_module_1", Left, Top, Width, Height, true, 0, 0, SrcWidth, SrcHeight);
  b->SetColor(SkinColour);
  b->SetCaption(Caption);
  b->OnLeftUp = std::move(Action);
  return b;
}

}  // namespace menus

using menus::MenuButton;

// --- The pop-up family ------------------------------------------------------------------

void TXe_GameFormRoot::ClampToScreen() {
  // Moves the window back by just the part that sticks out: Left 950 with width 140 on a screen of
  // 1024 exceeds it by 66 and becomes 884.
  if (Left + Width > ScreenW())
    Left -= Left + Width - ScreenW();
  else if (Left < 0)
    Left = 0;
  if (Top + Height > ScreenH())
    Top -= Top + Height - ScreenH();
  else if (Top < 0)
    Top = 0;
}

// Closing also lifts the restricted mode. Opening while that mode is on skips the move to the
// mouse, so the window comes up where it last stood.
void TXe_GameFormRoot::ToggleAtMouse() {
  if (Visible) {
    Hide();
    if (UIHandler) UIHandler->SetRestrictedMode(false);
  } else {
    if (!(UIHandler && UIHandler->Restricted) && InputDevice) {
      Top = InputDevice->MouseY;
      // Centres the window under the pointer: at mouse x 500 a window of width 140 starts at 430.
      // Its top edge lies at the pointer's height.
      Left = InputDevice->MouseX - Width / 2;
    }
    Show();
  }
  // Needed after the move, because a pointer near the right or bottom edge would put part of the
  // window off the screen.
  ClampToScreen();
}

// Centres the window: 140 by 140 on 1024 by 768 lands at (442, 314). Constructors call this before
// making their buttons, and the window stays hidden until it is toggled.
void TXe_GameFormRoot::MakeModuleWindow(int32_t Width, int32_t Height) {
  SetPicture("form_module", (ScreenW() - Width) / 2, (ScreenH() - Height) / 2, Width, Height, true,
             0, 0, 180, 200);
  SetBorders(64, 38, 44, 14);
  Visible = false;
}

TXe_GamePopupMenu::TXe_GamePopupMenu() {
  ClassTag = "TXe_GamePopupMenu";
  SetPicture("Panel3", (ScreenW() - 100) / 2, (ScreenH() - 100) / 2, 100, 100, true, 0, 0, 100,
             100);
  SetBorders(4, 22, 4, 4);
  // Fills two columns row by row: index 3 is odd and in row 1, so it lies at (50, 35). The handler
  // copies i, since the loop variable is gone by the time of a click.
  for (int32_t i = 0; i < 6; ++i)
    Buttons[size_t(i)] = MenuButton(this, kMenuCaptions[i], i % 2 == 0 ? 10 : 50, 5 + (i / 2) * 30,
                                    40, 28, 60, 30, kMenuSkin, [this, i] { EntryClick(i); });
  Visible = false;
}

// The pop-up hides before the submenu opens, so the two never cover each other. The submenus are
// mostly toggled, so choosing an entry whose submenu is still open closes it.
void TXe_GamePopupMenu::EntryClick(int32_t Index) {
  switch (Index) {
    case 1:
      Hide();
      if (Xe_GameFight) {
        // The battle menu opens at its own place and not at the mouse, so the clamp that
        // ToggleAtMouse includes has to be called separately.
        Xe_GameFight->Toggle();
        Xe_GameFight->ClampToScreen();
      }
      break;
    case 2:
      Hide();
      if (Wk_SystemTeam) Wk_SystemTeam->PopUpAtMouse();
      break;
    case 3:
      Hide();
      if (Vu_FriendSystem) Vu_FriendSystem->ToggleAtMouse();
      break;
    case 4:
      Hide();
      if (Vu_GMPickMenu) Vu_GMPickMenu->ToggleAtMouse();
      break;
    case 5:
      Hide();
      if (Xe_GameSystem) Xe_GameSystem->ToggleAtMouse();
      break;
    default:  // "Wear" does nothing
      break;
  }
}

TXe_GameFight::TXe_GameFight() {
  ClassTag = "TXe_GameFight";
  MakeModuleWindow(140, 140);
  SpectateButton =
      MenuButton(this, "Spectate", 5, 30, 64, 28, 70, 20, kMenuSkin, [this] { Spectate(); });
  JoinButton = MenuButton(this, "Join", 74, 30, 64, 28, 70, 20, kMenuSkin, [this] { Join(); });
  PKButton = MenuButton(this, "PK", 5, 63, 64, 28, 70, 20, kMenuSkin, [this] { PK(); });
  // The top is counted from the window's bottom: 140 - 5 - 28 = 107 leaves a margin of 5 under the
  // button.
  OffButton = MenuButton(this, "Turn off", MenuCentredLeft(140, 64), 140 - 5 - 28, 64, 28, 70, 20,
                         kMenuSkin, [this] { Hide(); });
}

void TXe_GameFight::Spectate() {
  // Hidden before the role is tested, so a refused member sees the message without the menu; the
  // party menu's Joined keeps its menu open instead.
  Hide();
  if (menus::PartyMember()) return ShowTimedMessage("Not allowed", 1000);
  menus::ArmCursorMode(kSpectateMode);
}

void TXe_GameFight::Join() {
  Hide();
  if (menus::PartyMember()) return ShowTimedMessage("Can't attack", 1000);
  menus::ArmCursorMode(kJoinBattleMode);
}

void TXe_GameFight::PK() {
  Hide();
  if (menus::PartyMember())
    ShowTimedMessage("Only the leader can PK", 2000);
  else
    menus::ArmCursorMode(kPkMode);
  // This and the end of the restricted mode follow in both cases, after a refusal as well as after
  // arming the mode.
  links::Call(SystemMenuLinks().MarkNearbyTargets);
  if (UIHandler) UIHandler->SetRestrictedMode(false);
}

TXe_GameSystem::TXe_GameSystem() {
  ClassTag = "TXe_GameSystem";
  MakeModuleWindow(177, 160);
  VolumeButton = MenuButton(this, "volume", 20, 40, 64, 28, 70, 25, kMenuSkin, [this] {
    // The menu goes first, then the volume window is toggled, so a second use closes that window
    // again.
    Hide();
    menus::ToggleWindowOfClass("TCw_sound_vol_Form");
  });
  LogoutButton =
      MenuButton(this, "Log out", 20, 70, 64, 28, 70, 25, kMenuSkin, [this] { LogOut(); });
  CloseButton = MenuButton(this, "Close", 90, 70, 64, 28, 70, 25, kMenuSkin, [this] {
    Hide();
    links::Call(QuitLinks().CloseMainWindow);
  });
  OffButton = MenuButton(this, "Turn off", MenuCentredLeft(177, 64), 160 - 15 - 28, 64, 28, 70, 20,
                         kMenuSkin, [this] { Hide(); });
}

// The menus close; the connection and the game go on.
void TXe_GameSystem::LogOut() {
  Hide();
  // Either window may not exist, so each pointer is tested by itself.
  if (Xe_GameFight) Xe_GameFight->Hide();
  if (Xe_GamePopupMenu) Xe_GamePopupMenu->Hide();
}

TVu_FriendSystem::TVu_FriendSystem() {
  ClassTag = "TVu_FriendSystem";
  MakeModuleWindow(140, 140);
  MenuButton(this, "Friends", 5, 30, 64, 28, 70, 20, kMenuSkin, {});
  MenuButton(this, "Add to", 74, 30, 64, 28, 70, 20, kMenuSkin, {});
  CloseButton = MenuButton(this, "Close", MenuCentredLeft(140, 64), 140 - 5 - 28, 64, 28, 70, 20,
                           kMenuSkin, [this] { Hide(); });
}

TVu_GMPickMenu::TVu_GMPickMenu() {
  ClassTag = "TVu_GMPickMenu";
  MakeModuleWindow(140, 140);
  constexpr const char* kModes[3] = {"Ask", "Mute", "Unmute"};
  for (int32_t i = 0; i < 3; ++i) {
    // Gives the modes 6, 7 and 8 for "Ask", "Mute" and "Unmute", above the modes 1 to 4 of the
    // other menus. The order of kModes therefore decides what a button arms.
    const auto mode = uint8_t(6 + i);
    ModeButtons[size_t(i)] = MenuButton(this, kModes[i], i == 1 ? 74 : 5, i == 2 ? 63 : 30, 64, 28,
                                        70, 20, kMenuSkin, [this, mode] {
                                          Hide();
                                          menus::ArmCursorMode(mode);
                                        });
  }
  CloseButton = MenuButton(this, "Close", MenuCentredLeft(140, 64), 140 - 5 - 28, 64, 28, 70, 20,
                           kMenuSkin, [this] { Hide(); });
}

// --- Party and action-pose menus ---------------------------------------------------------

TWk_SystemTeam::TWk_SystemTeam() {
  ClassTag = "TWk_SystemTeam";
  SetPicture("form_module", 0, 130, 150, 170, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  JoinedButton =
      MenuButton(this, "Joined", 10, 30, 70, 20, 70, 20, kMenuSkin, [this] { Joined(); });
  LeaveButton = MenuButton(this, "Leave", 80, 30, 70, 20, 70, 20, kMenuSkin, [this] { Leave(); });
  DissolveButton =
      MenuButton(this, "Dissolve", 10, 70, 70, 20, 70, 20, kMenuSkin, [this] { Dissolve(); });
  OffButton = MenuButton(this, "Turn off", MenuCentredLeft(150, 70), 110, 70, 20, 70, 20, kMenuSkin,
                         [this] { Hide(); });
  Visible = false;
}

void TWk_SystemTeam::PopUpAtMouse() {
  const int32_t mouseX = InputDevice ? InputDevice->MouseX : 0;
  const int32_t mouseY = InputDevice ? InputDevice->MouseY : 0;
  // Puts the middle of the "Joined" button under the pointer: with the mouse at (400, 300) the
  // window goes to (400 - 10 - 35, 300 - 30 - 10) = (355, 260). Without an input device the mouse
  // counts as (0, 0).
  Left = mouseX - JoinedButton->Left - JoinedButton->Width / 2;
  Top = mouseY - JoinedButton->Top - JoinedButton->Height / 2;
  Show();
}

void TWk_SystemTeam::Joined() {
  // A member is told and the menu stays for another choice.
  if (menus::PartyMember()) return ShowTimedMessage("Leave this team to join another", 1000);
  menus::ArmCursorMode(kJoinPartyMode);
  menus::PlayMenuSound();
  Hide();
}

void TWk_SystemTeam::Leave() {
  // Only a member sends the request, but the menu closes for everyone.
  if (menus::PartyMember() && FConnect) FConnect->Send(13, 4, 0);
  Hide();
}

void TWk_SystemTeam::Dissolve() {
  // The role has to be tested here, because DissolveParty would send and clear for any player.
  if (menus::PartyLeader()) menus::DissolveParty();
  Hide();
}

TWk_ActPose::TWk_ActPose() {
  ClassTag = "TWk_ActPose";
  SetPicture("form_module", 700, 30, 80, 200, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  // The pose buttons leave the menu open, so several emotes can be played in a row; just "Off"
  // hides it.
  Buttons[0] =
      MenuButton(this, "Lay", 10, 30, 70, 25, 70, 25, kMenuSkin, [] { PlayPose(kLayEmote); });
  Buttons[1] =
      MenuButton(this, "Dead", 10, 60, 70, 25, 70, 25, kMenuSkin, [] { PlayPose(kDeadEmote); });
  Buttons[2] =
      MenuButton(this, "Prep", 10, 90, 70, 25, 70, 25, kMenuSkin, [] { PlayPose(kPrepEmote); });
  Buttons[3] = MenuButton(this, "Off", 10, 130, 70, 25, 70, 25, kMenuSkin, [this] { Hide(); });
  Visible = false;
}

// --- Slide-out bar ------------------------------------------------------------------------

TXe_GamePlatform::TXe_GamePlatform() {
  ClassTag = "TXe_GamePlatform";
  SetPosition(0, 0);
  SetSize(ScreenW(), ScreenH());
  // Spreads six buttons over the height left after 150 at the top and bottom: on 768 the step is
  // 468 / 6 = 78, giving tops from 150 to 540. TrackMouse uses the same margins for its strip.
  const int32_t step = (ScreenH() - 300) / 6;
  for (int32_t i = 0; i < 6; ++i)
    Buttons[size_t(i)] = MenuButton(this, kMenuCaptions[i], ScreenW() - kStripWidth, 150 + i * step,
                                    kStripWidth, kButtonHeight, 60, 30, kMenuSkin, {});
  Visible = false;
}

// The sign of Speed holds the direction: negative slides the buttons in, positive slides them out.
// It turns only when the pointer enters or leaves the strip, so repeated calls with the pointer on
// the same side change nothing. Moving marks that Slide has work to do; no button is moved here.
void TXe_GamePlatform::TrackMouse(int32_t X, int32_t Y) {
  const bool inStrip =
      Y >= 150 && Y <= ScreenH() - 150 && X >= ScreenW() - kStripWidth && X <= ScreenW();
  if (inStrip && Speed >= 1) {
    Speed = -Speed;
    Moving = 1;
  } else if (!inStrip && Speed < 0) {
    Speed = -Speed;
    Moving = 1;
  }
}

void TXe_GamePlatform::Slide() {
  // Subtracting a negative Speed makes Offset grow while the buttons' Left shrinks: at Speed -8,
  // Offset goes from 0 to 8 and each button moves 8 to the left.
  Offset -= Speed;
  if (Offset > kMaxOffset) {
    // Past the end the buttons are set to their exact place, so an overshoot cannot add up over
    // several slides. Reaching kMaxOffset exactly does not stop the slide yet; the next step does.
    PlaceButtons(ScreenW() - kStripWidth);
    Offset = kMaxOffset;
    Moving = 0;
  } else if (Offset >= 0) {
    for (TFq_Button* b : Buttons)
      b->Left += Speed;
  } else {
    // Fully out means the left edge lies at the screen width, just beyond the visible area. As at
    // the other end, the stop comes with the first step past 0.
    PlaceButtons(ScreenW());
    Offset = 0;
    Moving = 0;
  }
}

void TXe_GamePlatform::PlaceButtons(int32_t Left) {
  for (TFq_Button* b : Buttons)
    b->Left = Left;
}

// A freed window leaves no pointer behind.
TXe_GamePopupMenu::~TXe_GamePopupMenu() {
  // Tested first, so that freeing another instance does not clear the pointer to the live one.
  if (Xe_GamePopupMenu == this) Xe_GamePopupMenu = nullptr;
}
TXe_GameFight::~TXe_GameFight() {
  if (Xe_GameFight == this) Xe_GameFight = nullptr;
}
TXe_GameSystem::~TXe_GameSystem() {
  if (Xe_GameSystem == this) Xe_GameSystem = nullptr;
}
TVu_FriendSystem::~TVu_FriendSystem() {
  if (Vu_FriendSystem == this) Vu_FriendSystem = nullptr;
}
TVu_GMPickMenu::~TVu_GMPickMenu() {
  if (Vu_GMPickMenu == this) Vu_GMPickMenu = nullptr;
}
TWk_SystemTeam::~TWk_SystemTeam() {
  if (Wk_SystemTeam == this) Wk_SystemTeam = nullptr;
}
TWk_ActPose::~TWk_ActPose() {
  if (Wk_ActPose == this) Wk_ActPose = nullptr;
}
TXe_GamePlatform::~TXe_GamePlatform() {
  if (Xe_GamePlatform == this) Xe_GamePlatform = nullptr;
}

void RegisterWindowClasses_systemMenus(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TXe_GamePlatform", WindowClass<TXe_GamePlatform>("hud", {&Xe_GamePlatform}));
  // The GM picking menu belongs to the pop-up menu's "Misc" entry; the
  // window table has no row of its own for it.
  Factories.AddWindow(
      "TXe_GamePopupMenu",
      WindowClass<TXe_GamePopupMenu>("hud", {&Xe_GamePopupMenu}, [](TXe_GamePopupMenu&, int32_t) {
        // Runs with the pop-up's creation and makes the GM menu at most once, as long as the
        // pointer is set. Without a UIHandler none is made, and the "Misc" entry then just hides
        // the pop-up.
        if (!UIHandler || Vu_GMPickMenu) return;
        Vu_GMPickMenu = new TVu_GMPickMenu();
        // The global and the class name are set by hand, because this window does not go through
        // WindowClass like the others.
        Vu_GMPickMenu->ClassName = "TVu_GMPickMenu";
        UIHandler->AddWindow(Vu_GMPickMenu);
      }));
  Factories.AddWindow("TXe_GameSystem", WindowClass<TXe_GameSystem>("hud", {&Xe_GameSystem}));
  Factories.AddWindow("TVu_FriendSystem", WindowClass<TVu_FriendSystem>("hud", {&Vu_FriendSystem}));
  Factories.AddWindow("TXe_GameFight", WindowClass<TXe_GameFight>("hud", {&Xe_GameFight}));
  Factories.AddWindow("TWk_SystemTeam", WindowClass<TWk_SystemTeam>("hud", {&Wk_SystemTeam}));
  Factories.AddWindow("TWk_ActPose", WindowClass<TWk_ActPose>("hud", {&Wk_ActPose}));
}
