#pragma once
// The guild member permission windows: the editing window the member page's
// permission button opens for the ticked members (39/16, and for the leader
// the vice change 39/14 or 39/11), and the window of the player's own
// permissions. They only shape the interface; the server decides.

#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_panel;
namespace registration {
class WindowRegistry;
}

class TZi_setauthorityForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 186;
  static constexpr int32_t kHeight = 333;

  TZi_setauthorityForm();

  int32_t TargetIndex = 0;  // > 0 one member's slot; < 0 minus the ticked count
  int32_t OwnIndex = 0;
  std::array<uint8_t, 8> Flags{};  // permissions 1..7 as they will be sent
  uint8_t ViceFlag = 0;

  TFq_Editor* NameEditor = nullptr;
  std::array<TFq_FixedButton*, 8> Boxes{};  // 1..7; 1 never shows
  TFq_FixedButton* ViceBox = nullptr;
  TFq_FixedButton* OkButton = nullptr;

  void Show() override;
  void Paint() override;
  void ToggleVisible();
  void TogglePermission(int32_t K);
  void ViceClick();
  void OKClick();

 private:
  void SetBox(TFq_FixedButton* Box, bool Ticked);
};

class TZi_MYauthorityForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 186;
  static constexpr int32_t kHeight = 333;

  TZi_MYauthorityForm();

  TFq_Editor* NameEditor = nullptr;
  std::array<TFq_panel*, 8> Ticks{};  // 1..7
  TFq_panel* ViceTick = nullptr;

  void Show() override;
  void Paint() override;
  void ToggleVisible();
};

extern TZi_setauthorityForm* SetAuthorityForm;
extern TZi_MYauthorityForm* MyAuthorityForm;

void RegisterWindowClasses_guildPermissions(registration::WindowRegistry& Factories);
