#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;

// What the system menus reach above the main interface; an empty slot
// answers neutrally.
struct TSystemMenuLinks {
  // The main window marks the actors around the player as targets; empty:
  // nothing.
  std::function<void()> MarkNearbyTargets;
  // The team manager: the actor of a slot (0 the local player, 1..1500
  // another player) is in no team any more; empty: nothing.
  std::function<void(int32_t Slot)> ClearTeam;
};
TSystemMenuLinks& SystemMenuLinks();

namespace menus {
// Cursor mode n and cursor kind n: the next click on another player acts by
// the mode.
void ArmCursorMode(uint8_t Mode);
// The local player is a party member (not its leader).
bool PartyMember();
bool PartyLeader();
// Leaves the party (13/4); a leader's party is cleared on this side, member
// by member and then the player itself.
void DissolveParty();
// The confirmation click sound of the menus.
void PlayMenuSound();
// Shows a hidden window of the class or hides a shown one; the window's
// facade records the call while its owner has not landed.
void ToggleWindowOfClass(const char* Class);
// Inverts the window's visible flag alone, without its show operation (the
// window is neither raised nor refreshed): the developer lists' toggle.
void ToggleVisibleOfClass(const char* Class);
// A menu button: the picture "btn_module_1" cut to the source size, in the
// skin colour, with its caption and action.
TFq_Button* MenuButton(TFq_GrBasic* Parent, const std::string& Caption, int32_t Left, int32_t Top,
                       int32_t Width, int32_t Height, int32_t SrcWidth, int32_t SrcHeight,
                       uint32_t SkinColour, std::function<void()> Action);
}  // namespace menus

// The common base of the pop-up family.
class TXe_GameFormRoot : public TFq_Form {
 public:
  // Moves the window back inside the screen: an edge past the right or the
  // bottom is pulled in, a negative left or top becomes 0.
  void ClampToScreen();
  // Hides a shown menu (and ends the window manager's restricted mode);
  // shows a hidden one under the mouse unless the manager is restricted.
  void ToggleAtMouse();

 protected:
  // The "form_module" window of the sub-menus, centred on the screen.
  void MakeModuleWindow(int32_t Width, int32_t Height);
};

// The root pop-up menu: "Wear", "war", "Team", "Ally", "Misc", "Sys".
class TXe_GamePopupMenu : public TXe_GameFormRoot {
 public:
  TXe_GamePopupMenu();
  ~TXe_GamePopupMenu() override;
  std::array<TFq_Button*, 6> Buttons{};
  void EntryClick(int32_t Index);
};

// The battle menu: spectate, join a battle, PK.
class TXe_GameFight : public TXe_GameFormRoot {
 public:
  TXe_GameFight();
  ~TXe_GameFight() override;
  TFq_Button* SpectateButton = nullptr;
  TFq_Button* JoinButton = nullptr;
  TFq_Button* PKButton = nullptr;
  TFq_Button* OffButton = nullptr;
  void Spectate();
  void Join();
  void PK();
};

// The system menu: volume, log out (closes the menus), close the program.
class TXe_GameSystem : public TXe_GameFormRoot {
 public:
  TXe_GameSystem();
  ~TXe_GameSystem() override;
  TFq_Button* VolumeButton = nullptr;
  TFq_Button* LogoutButton = nullptr;
  TFq_Button* CloseButton = nullptr;
  TFq_Button* OffButton = nullptr;
  void LogOut();
};

// The friends menu; only its close button acts.
class TVu_FriendSystem : public TXe_GameFormRoot {
 public:
  TVu_FriendSystem();
  ~TVu_FriendSystem() override;
  TFq_Button* CloseButton = nullptr;
};

// The game master's picking menu, reached by "Misc": it arms the target
// tools' cursor modes (6 ask, 7 mute, 8 unmute); the tools themselves act
// only for game masters' accounts.
class TVu_GMPickMenu : public TXe_GameFormRoot {
 public:
  TVu_GMPickMenu();
  ~TVu_GMPickMenu() override;
  std::array<TFq_Button*, 3> ModeButtons{};
  TFq_Button* CloseButton = nullptr;
};

// The party menu: join (cursor mode 2), leave, dissolve.
class TWk_SystemTeam : public TFq_Form {
 public:
  TWk_SystemTeam();
  ~TWk_SystemTeam() override;
  TFq_Button* JoinedButton = nullptr;
  TFq_Button* LeaveButton = nullptr;
  TFq_Button* DissolveButton = nullptr;
  TFq_Button* OffButton = nullptr;
  // Shown with the centre of its first button under the mouse.
  void PopUpAtMouse();
  void Joined();
  void Leave();
  void Dissolve();
};

// The action-pose menu: the local player lies down, plays dead or gets
// ready.
class TWk_ActPose : public TFq_Form {
 public:
  TWk_ActPose();
  ~TWk_ActPose() override;
  std::array<TFq_Button*, 4> Buttons{};
};

// The slide-out bar at the right screen edge with the pop-up menu's six
// captions; it slides out while the mouse is in its strip.
class TXe_GamePlatform : public TFq_Form {
 public:
  TXe_GamePlatform();
  ~TXe_GamePlatform() override;
  static constexpr int32_t kStripWidth = 30;
  static constexpr int32_t kButtonHeight = 50;
  static constexpr int16_t kMaxOffset = 30;
  std::array<TFq_Button*, 6> Buttons{};
  uint8_t Moving = 0;
  int32_t Speed = 5;  // positive retracts, negative slides out
  int32_t Offset = 0;
  void TrackMouse(int32_t X, int32_t Y);
  // One frame of the slide, while Moving.
  void Slide();

 private:
  void PlaceButtons(int32_t Left);
};

extern TXe_GamePopupMenu* Xe_GamePopupMenu;
extern TXe_GameFight* Xe_GameFight;
extern TXe_GameSystem* Xe_GameSystem;
extern TVu_FriendSystem* Vu_FriendSystem;
extern TVu_GMPickMenu* Vu_GMPickMenu;
extern TWk_SystemTeam* Wk_SystemTeam;
extern TWk_ActPose* Wk_ActPose;
extern TXe_GamePlatform* Xe_GamePlatform;

namespace registration {
class WindowRegistry;
}
void RegisterWindowClasses_systemMenus(registration::WindowRegistry& Factories);
