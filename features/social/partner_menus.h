#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;
class TFq_SelectText;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The small partner windows: a skinned form with a text line or two and a
// few captioned buttons, each of which hides the window and sends at most
// one request. The request fields live in team_form_fields.h.
class TWk_PartnerMenu : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 180;
  static constexpr int32_t kHeight = 110;
  static constexpr uint32_t kWhite = 0xFFFFFF;

 protected:
  // Left < 0 centres the window on the screen.
  void MakeForm(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  TFq_Editor* MakeLine(int32_t Left, int32_t Top, const std::string& Text);
  TFq_Button* MakeButton(const char* Caption, int32_t Left, int32_t Top);
};

// The command menu on one of the local player's partners (Leave, Play or
// Fight, No), or the question whether a map NPC may join (Join, No). While
// it waits for an answer the map takes no clicks.
class TWk_FNpcTeamMenu : public TWk_PartnerMenu {
 public:
  static constexpr size_t kPartnerNameBytes = 21, kPartnerTextBytes = 32;
  static constexpr size_t kRecruitNameBytes = 23, kRecruitTextBytes = 28;

  TWk_FNpcTeamMenu();
  ~TWk_FNpcTeamMenu() override;

  TFq_Editor* TextLine = nullptr;
  TFq_Button* JoinButton = nullptr;
  TFq_Button* LeaveButton = nullptr;
  TFq_Button* PlayButton = nullptr;
  TFq_Button* FightButton = nullptr;
  TFq_Button* NoButton = nullptr;
  uint8_t PartnerSlot = 0;  // the slot the menu was opened on

  // Slot 1..10 of a partner of the local player; any other slot, or an
  // empty one, opens nothing.
  void OpenForPartner(int32_t Slot);
  // Map NPC 1..100 offered as a partner: nothing when the player already
  // has ten partners or this NPC among them.
  void OpenForRecruit(int32_t NpcIndex);
  // Whether the menu waits for an answer. A menu hidden by any way at all
  // (a window group, the hide-everything of a scene change) waits no more.
  bool WaitsForAnswer();

  void JoinClick();
  void LeaveClick();
  void PlayClick();
  void FightClick();
  void NoClick();

  void Hide() override;
};

// The list of the local player's partners; a line opens the command menu
// on that partner.
class TWk_FNpcManageMenu : public TWk_PartnerMenu {
 public:
  static constexpr uint32_t kListColour = 0x1594FF;
  static constexpr size_t kLineBytes = 23;
  static constexpr const char* kPlaySuffix = "(Play)";

  TWk_FNpcManageMenu();
  ~TWk_FNpcManageMenu() override;

  TFq_SelectText* PartnerList = nullptr;
  TFq_Button* CloseButton = nullptr;

  void RefreshList();
  // Line 0.. of the list.
  void LineClick(int32_t Line);
  // Shows the list filled, or hides it.
  void ToggleVisible();
};

// Whether to ride the partner of RidingMenu.Slot (15/4).
class TWk_RidingMenu : public TWk_PartnerMenu {
 public:
  TWk_RidingMenu();
  ~TWk_RidingMenu() override;
  void MountClick();
};

// Whether to withdraw the current follower (19/2).
class TWk_GoFightNpcMenu : public TWk_PartnerMenu {
 public:
  TWk_GoFightNpcMenu();
  ~TWk_GoFightNpcMenu() override;
  void EngageClick();
};

// Whether to take a stored partner back (17/2, which carries nothing yet).
class TWk_GarrisonMenu : public TWk_PartnerMenu {
 public:
  TWk_GarrisonMenu();
  ~TWk_GarrisonMenu() override;
  void SettleClick();
};

// A name entry: Ok keeps a new, non-empty text and sends 18/1.
class TWk_EditNameMenu : public TWk_PartnerMenu {
 public:
  TWk_EditNameMenu();
  ~TWk_EditNameMenu() override;
  TFq_Editor* Input = nullptr;
  std::string AcceptedText;
  void OkClick();
};

extern TWk_FNpcTeamMenu* FNpcTeamMenuForm;
extern TWk_FNpcManageMenu* FNpcManageMenuForm;
extern TWk_RidingMenu* RidingMenuForm;
extern TWk_GoFightNpcMenu* GoFightNpcMenuForm;
extern TWk_GarrisonMenu* GarrisonMenuForm;
extern TWk_EditNameMenu* EditNameMenuForm;

// The scene events' partner offer: the command menu asks whether the map
// NPC may join.
void OfferPartnerToJoin(int32_t NpcIndex);
// The command menu waits for an answer: a press the windows leave does
// nothing on the map.
bool PartnerMenuHoldsMapClicks();

void RegisterWindowClasses_partnerMenus(registration::WindowRegistry& Factories);
