#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_SelectText;

// The Go-to tab of the GPS: a player's name, typed or chosen from the
// friends and guild members, to teleport to for a point or to walk after.
class TNewGpsForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 340;
  static constexpr int32_t kHeight = 300;
  static constexpr int32_t kNameBytes = 10;

  TNewGpsForm();
  ~TNewGpsForm() override;

  TFq_Editor* NameEditor = nullptr;
  // Box 1 lists the friends, box 2 the guild members (index 0 unused).
  std::array<bool, 3> Checked{false, true, true};
  std::array<TFq_FixedButton*, 3> CheckBoxes{};
  TFq_SelectText* GohereList = nullptr;
  std::array<TFq_FixedButton*, 3> Tabs{};
  TFq_FixedButton* ScrollUpButton = nullptr;
  TFq_FixedButton* ScrollDownButton = nullptr;
  TFq_FixedButton* TeleportButton = nullptr;
  TFq_FixedButton* WalkButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  // The body of 23/161 (the target's id) while its question is open.
  std::string TeleportBody;

  void Show() override;

  void Refresh();
  void ToggleCheck(uint8_t Box);
  void SelectLine(int32_t Index);
  void SetTarget(const std::string& Name);
  void TeleportToPlayer();
  void SendTeleport();
  void WalkToPlayer();

 private:
  // The refusals the teleport and the walk share; true after telling one.
  bool Refused(bool Walking) const;
};

extern TNewGpsForm* NewGpsForm;
