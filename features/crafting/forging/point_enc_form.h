#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class THuman;
class TFollowNpc;

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// Forging with points: raises the forge level of one equipment item (mode
// 1) or the potential of the player or a pet (mode 2), one try at a time or
// in a run towards a target level. A run sends its next try only after the
// last one's result and a pause of more than a second, and ends by itself
// when its tries are used up, the goal or the maximum is reached, or the
// server refuses. The server charges; the window only checks and shows.
class THv_UsePointEncForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 306;
  static constexpr int32_t kHeight = 222;
  static constexpr int32_t kMaxLevel = 10;
  static constexpr int32_t kMaxTries = 100;
  static constexpr uint32_t kPauseMs = 1000;

  THv_UsePointEncForm();
  ~THv_UsePointEncForm() override;

  // --- Fields the callers set before Show -------------------------------------------
  uint8_t UseMode = 0;        // 0 closed, 1 forge an item, 2 raise potential
  uint8_t PetIndex = 0;       // 0 the player, 1..10 the pet in that slot
  uint8_t FromInventory = 0;  // 1: EquipSlot is an inventory slot 1..50
  uint8_t EquipSlot = 0;      // inventory slot, or equipment slot 0..6 of the wearer

  // --- State ------------------------------------------------------------------------
  uint8_t TargetLevel = 0;
  uint8_t TriesWanted = 0;
  int32_t TriesDone = 0;
  bool Running = false;
  bool WaitingReply = false;
  bool SingleTry = false;
  bool QuietBalanceOnce = false;
  uint32_t LastTryTime = 0;  // tick of the last try sent or result received
  std::string RequestText;   // read by the composer of 88/22..88/24

  TFq_Editor* TargetEditor = nullptr;
  TFq_Editor* TriesEditor = nullptr;
  TFq_FixedButton* TryButton = nullptr;
  TFq_FixedButton* RunButton = nullptr;
  TFq_FixedButton* StopButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void TryClick();
  void RunClick();
  void TryOnce();
  void StartRun();
  void Stop();
  bool CanForgeItem(uint16_t ItemId);
  static bool IntervalPassed(uint32_t Milliseconds, uint32_t& Time);
  void RevForgeResult(std::string_view Payload);

  // How the point balance (35/4) shows while this window takes it: 0 as
  // usual, 1 only in the chat log (a run is under way), 2 not at all (the
  // first report after opening, which clears the flag).
  uint8_t BalanceShown();

  // The level or potential the window works on, 0..255 as stored; 0 when
  // the slot or pet is missing.
  int32_t CurrentLevel() const;
  uint16_t ItemIdOfTarget() const;
  std::string ItemNameOfTarget() const;

 private:
  THuman* Wearer() const;
  TFollowNpc* PetOfIndex() const;
  bool PetSlotEmpty() const;
  void SendTry();
  void Warn(bool Run);
  void RunAction(bool Run);
  int32_t EditorValue(const TFq_Editor* Editor) const;
  void SetEditor(TFq_Editor* Editor, int32_t Value);
  void StepRun();
  void Say(const std::string& Text, int32_t Ms = 2000);
};

extern THv_UsePointEncForm* UsePointEncForm;

void RegisterWindowClasses_pointForging(registration::WindowRegistry& Factories);
// The requests 88/22..88/24 (the staged bytes) and the result 88/34.
void RegisterPointForgingMessages(net::Dispatcher& Handlers, net::Composer& Builders);
