#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFollowNpc;
class TGy_ElementIconPanel;
class THuman;

// The pet model change: one pet (the target) takes the look of another
// (the design), which is given up for it. Opened by a model change item;
// each side steps through the pets and is confirmed, then the whole
// change, and 23/179 goes out with the item's slot and both ids. The
// server's 107/1 sets the target's model and closes the window.
class TOq_BodyOffForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 458;
  static constexpr int32_t kHeight = 386;

  struct TSide {
    uint8_t Slot = 0;      // 0: none chosen
    uint32_t ShownId = 0;  // the pet the side's figure holds; 0 none
    uint16_t ShownModel = 0;
    TFq_FixedButton* Ok = nullptr;  // shown: a pet shown, not confirmed
    TGy_ElementIconPanel* Element = nullptr;
    std::unique_ptr<THuman> Figure;  // a copy of the pet shown
  };

  TOq_BodyOffForm();
  ~TOq_BodyOffForm() override;

  uint8_t ItemSlot = 0;
  TSide Target;
  TSide Design;
  std::string RequestBody;  // the 5 bytes after the codes, built on the final OK
  int32_t MarkPicture = -1;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* FinalOk = nullptr;
  TFq_FixedButton* CancelButton = nullptr;

  // Sets the item slot and shows the window.
  void OpenFor(uint8_t Slot);
  void Show() override;
  void Paint() override;
  void NextTarget() { Step(Target, Design, true); }
  void PrevTarget() { Step(Target, Design, false); }
  void NextDesign() { Step(Design, Target, true); }
  void PrevDesign() { Step(Design, Target, false); }
  void ConfirmTarget();
  void ConfirmDesign();
  void FinalClick();
  void SendModelChange();
  void RevModelChange(std::string_view Payload);
  // The altered-model mark at a screen position, when the picture is there.
  void DrawMarkPicture(int32_t X, int32_t Y);

 private:
  void Step(TSide& Side, const TSide& Other, bool Next);
  void Clear(TSide& Side);
  // The refusal of a side's pet, told in the timed box; false when it may
  // take part.
  bool Refused(const TSide& Side, bool Equipment, bool Cage);
  void DrawSide(const TSide& Side, int32_t X, int32_t Y);
};

extern TOq_BodyOffForm* BodyOffForm;
