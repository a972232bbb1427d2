#pragma once
// The guild window of the player's own guild: the Info page (name, size,
// members online, founding date, rules and the six commands), Resources
// (the seven stocks and Donate), Weaponry (eleven figures with their
// information buttons and the weapon bank for officers) and Emblem (the
// emblem editor, drawn through guild_window_emblem.h).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_Memo;
class TFq_panel;
class TFq_ScrollButton;
namespace registration {
class WindowRegistry;
}

class TGuildEmblemEditor;

class TFq_ArmyForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 290;
  static constexpr int32_t kHeight = 474;
  static constexpr int32_t kCommands = 6;
  static constexpr int32_t kWeapons = 11;
  static constexpr uint16_t kClosedScene = 10701;
  // Pages.
  static constexpr uint8_t kInfo = 0, kResources = 1, kWeaponry = 2, kEmblem = 3;
  // Where the emblem page draws (relative to the window).
  static constexpr int32_t kPreviewX = 242, kPreviewY = 68;

  TFq_ArmyForm();
  ~TFq_ArmyForm() override;

  uint8_t Page = kInfo;
  uint8_t TextStyle = 0;
  // Picture indexes looked up at creation; -1 when the installation lacks one.
  int32_t ResourceIcons[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // 1..7
  int32_t ResourceOffsets[8] = {};                              // (32 - height) / 2
  int32_t ValueBox = -1;
  int32_t PreviewFrame = -1;
  int32_t Palette = -1;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_FixedButton*, 4> Tabs{};
  TFq_panel* RulesPanel = nullptr;
  TFq_Memo* RulesMemo = nullptr;
  TFq_ScrollButton* RulesScroll = nullptr;
  std::array<TFq_FixedButton*, kCommands> Commands{};  // tags 0..5
  TFq_FixedButton* DonateButton = nullptr;
  std::array<TFq_FixedButton*, kWeapons> WeaponButtons{};  // tags 0..10
  TFq_FixedButton* WeaponBankButton = nullptr;
  // The Emblem page's editor (page 3).
  std::unique_ptr<TGuildEmblemEditor> EmblemPage;

  void SetColor(uint32_t Colour) override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void Show() override;
  void Hide() override;
  void ToggleVisible();

  void SelectPage(uint8_t NewPage);
  // The officer rule for the six commands; only while the Info page is open.
  void UpdateMainButtons();
  void SetRulesText(const std::string& Text);
  void MainButtonClick(int32_t Tag);
  void DonateClick();
  void WeaponClick(int32_t Tag);
  void WeaponBankClick();
  void RestoreSurfaces();

 private:
  // The officer place (1..4) holding the local player; 0 none.
  int32_t OwnOfficerPlace() const;
  void AskAndSend(const std::string& Question, uint8_t Minor);
};

extern TFq_ArmyForm* ArmyForm;

// The members online: the local player plus every member the world player
// list holds. Kept in OnlineMemberCount and in the guild model's copy the
// friends window reads.
extern int32_t OnlineMemberCount;
void CountOnlineMembers();
// What "Guild Size:" shows: the table's count and the vice leaders, less
// three.
int32_t GuildSizeShown();

// The guild model's refreshes of the guild window (its commands) and of
// the member list, each only while the window shows.
void RefreshGuildWindow();
void RefreshMemberList();
// The windows a player who left the guild, was removed or lost an office
// may no longer use; each flag hides one when it shows.
struct TGuildWindowHides {
  bool Form = false;
  bool List = false;
  bool Command = false;
  bool AllyList = false;
  bool Donation = false;
  bool WeaponBank = false;
  bool Duty = false;
  bool WeaponInfo = false;
};
void HideGuildWindows(const TGuildWindowHides& Which);

void RegisterWindowClasses_armyForm(registration::WindowRegistry& Factories);
