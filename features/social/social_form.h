#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_Image;
class TSocialEmotionPage;
class TSocialEmblemPage;
class TSocialFriendsPage;
class TSocialGamePage;
class TSocialGuildBattlePage;
class TSocialPersonalPage;
class TSocialGuildPagesBase;
namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The social window: one tall window whose tab strip switches between the
// friend list, the guild pages (only in a guild) and the Action tab's three
// pages (emotions, personal settings, mini-games). The pages are members;
// the frame owns the tabs, the sub-tab buttons, the background and the
// window mode.
class TFq_EmotiomForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 334;
  static constexpr int32_t kHeight = 538;
  static constexpr int32_t kFriendsTabLeft = 110;
  static constexpr int32_t kNearTabLeft = 161;
  static constexpr int32_t kFarTabLeft = 210;

  enum : int32_t { kActionMode = 1, kFriendsMode = 2, kLoverCardMode = 4, kGuildMode = 5 };

  TFq_EmotiomForm();
  ~TFq_EmotiomForm() override;

  // --- State ----------------------------------------------------------------------
  int32_t WindowMode = kFriendsMode;
  bool GuildTabShown = false;
  uint8_t GuildPage = 1;
  int32_t GuildTickedCount = 0;

  // --- Controls ---------------------------------------------------------------------
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_Image* MailIcon = nullptr;
  // The Action and Guild tabs twice: the front instance lies over the
  // Friends tab, the back one under it.
  TFq_FixedButton* ActionTabFront = nullptr;
  TFq_FixedButton* GuildTabFront = nullptr;
  TFq_FixedButton* FriendsTab = nullptr;
  TFq_FixedButton* GuildTabBack = nullptr;
  TFq_FixedButton* ActionTabBack = nullptr;
  TFq_FixedButton* EmotionSubTab = nullptr;
  TFq_FixedButton* PersonalSubTab = nullptr;
  TFq_FixedButton* GameSubTab = nullptr;
  TFq_FixedButton* FriendListSubTab = nullptr;
  TFq_FixedButton* LoverCardButton = nullptr;
  TFq_FixedButton* ProposeButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;

  std::unique_ptr<TSocialEmotionPage> EmotionPage;
  std::unique_ptr<TSocialFriendsPage> FriendsPage;
  std::unique_ptr<TSocialPersonalPage> PersonalPage;
  std::unique_ptr<TSocialGamePage> GamePage;
  // Guild pages 3 and 6: the emblem editor and the guild battle table.
  std::unique_ptr<TSocialEmblemPage> EmblemPage;
  std::unique_ptr<TSocialGuildBattlePage> BattlePage;
  std::unique_ptr<TSocialGuildPagesBase> GuildPages;  // null until the guild wires them

  // --- Window operations ---------------------------------------------------------------
  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void DblClick() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  // --- Tabs and pages ------------------------------------------------------------------
  void ToggleVisible();
  void HideWindow();
  void ShowFriendsTab();
  void ShowGuildTab();
  void ShowEmotionTab();
  void ShowRequestTab();
  void ShowFriendsPage();
  void ShowPersonalPage();
  void SelectActionTab(bool ShowEmotionControls);
  void OpenLoverCard();
  void ToggleMailbox();

  // The personal settings have unsaved edits: OK and Cancel are offered.
  bool SettingsDirty() const;

  // --- Entry points of other code --------------------------------------------------------
  void ResetSocialState();
  void NotifyChanged() {}
  // The main window offers every key here first; none is taken.
  bool TakeKey(uint16_t, uint8_t) { return false; }
  // The per-frame step of the game world while the match switch is on.
  void FrameTick();
  // The main window's mouse release: a hidden window forgets its picks.
  void MouseUpAnywhere();
  bool InGuild() const;
  // Guild page 3 (the emblem editor) is on screen.
  bool EmblemPageShown() const { return GuildTabShown && GuildPage == 3; }
  // The emotions page's keys and idle action (Ctrl+1..8, Alt+1..5, slot 9).
  void UseActionSlot(int32_t Index);
  void TypeQuickPhrase(int32_t Index);
  void ClearSocialDrag();
  bool EmotionSlotHasAction(int32_t Index) const;
  void ClearEmotionPending();
  // The code of the emotion last performed (32/1).
  uint8_t EmotionCode() const;

 private:
  void BuildControls();
  void PlaceTabs();
  void SetBackground(const std::string& Name);
  void SetSubTabsPressed(TFq_FixedButton* Pressed);
  static void HidePetStatus();
  // The calls into the pages of other owners: the frame's own part now.
  void OpenFriendsPageControls();
  void CloseFriendsPageControls();
  void PaintFriendRows();
  bool DblClickFriendRow(int32_t X, int32_t Y);
  void OpenPersonalPageControls();
  void ClosePersonalPageControls();
  void PaintPersonalCard();
  void ResetPersonalEditors();
  void OpenGamePageControls();
  void CloseGamePageControls();
  void OpenGuildPage();
  void HideGuildPages();
  void ResetFriendStates();
};

extern TFq_EmotiomForm* EmotiomForm;
// The window; made on first use where the loading has not made it (tests).
TFq_EmotiomForm& SocialForm();
TFq_EmotiomForm* SocialFormIfCreated();

void RegisterWindowClasses_socialForm(registration::WindowRegistry& Factories);
// The world entry's rows "FriendStates", "ActionButtons", "ActionHotKeys"
// and "FriendsTab", and the window reset's "FriendsTab".
void RegisterSocialFormEntry(registration::StepRegistry& Entry,
                             registration::StepRegistry& WindowReset);
// The return to the server list's "SocialState": the friend list goes with
// the character.
void RegisterSocialFormReturn(registration::StepRegistry& Return);
