#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "gui/forms/form.h"
#include "platform/rect.h"

class TComImage;
class TFq_FixedButton;
class TGy_ElementIconPanel;
class THuman;

namespace net {
class Composer;
}
namespace registration {
class WindowRegistry;
}

// Potential recovery: the tool 34389 opens the window on one of the
// player's pets; Previous and Next page through them (wrapping), the card
// shows the five base stats with what each loses and the stones (34213, one
// a level) the reset gives back, and the confirmed question sends 23/163 and
// closes. The tool carries busy kind 24 while the window is open.
class TPotentialRecoverForm : public TFq_Form {
 public:
  static constexpr uint8_t kBusy = 24;
  static constexpr uint16_t kToolItem = 34389;
  static constexpr uint16_t kStoneItem = 34213;
  static constexpr int32_t kWidth = 232;
  static constexpr int32_t kHeight = 293;

  TPotentialRecoverForm();
  ~TPotentialRecoverForm() override;

  int32_t ToolSlot = 0;
  uint32_t ToolItemId = 0;
  bool RaisedOnce = false;
  int32_t PetIndex = 0;            // list position - 1 of the pet shown
  std::array<int32_t, 6> Stats{};  // 1..5: STR, CON, INT, WIS, AGI
  int32_t ChosenPetSlot = 0;
  uint8_t ShownPotential = 0;  // the potential of the pet last loaded
  bool CreatureShown = false;  // the last frame drew the pet's role picture
  std::unique_ptr<THuman> Figure;
  TGy_ElementIconPanel* ElementPanel = nullptr;
  TComImage* StoneIcon = nullptr;
  TFq_FixedButton* ConfirmButton = nullptr;

  void Hide() override;
  void Paint() override;
  void OpenWithTool(uint8_t Slot, uint8_t Index);
  void ConfirmClick();
  void SendRecover();
  void CancelConfirm() {}
  void PrevPet();
  void NextPet();
  // The pet in list position Index + 1 into the card; false (and nothing
  // changed) when that position holds no known pet.
  bool LoadPet(int32_t Index);
  void ShowStones(int32_t Count);
  void ReleaseTool();

 private:
  void DrawFigure(TPoint At);
  int32_t stoneFrame_ = -1;
};

extern TPotentialRecoverForm* PotentialRecoverForm;

// The stat bonus of potential level 0..10; 0 outside.
int32_t PotentialStatBonus(int32_t Level);

void RegisterWindowClasses_potentialRecovery(registration::WindowRegistry& Factories);
// The two recovery requests, 23/159 and 23/163, read from their windows.
void RegisterRecoveryRequests(net::Composer& Builders);
