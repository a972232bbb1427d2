#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFollowNpc;
class THuman;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// Moves EXP from one ride pet (the source, picked with the arrows) to
// another (the target the status window showed), in steps of 10,000; the
// target receives nine tenths. The server marks a target once (104/17).
class TRidePetEXPChang : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 211;
  static constexpr int32_t kHeight = 369;
  static constexpr uint32_t kStep = 10'000;
  static constexpr uint32_t kExpCeiling = 2'073'053'607;
  static constexpr uint8_t kMinLevel = 30;

  TRidePetEXPChang();
  ~TRidePetEXPChang() override;

  uint8_t SourceSlot = 0;
  uint8_t TargetSlot = 0;
  TFq_ScrollButton* AmountBar = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* AddButton = nullptr;
  TFq_FixedButton* SubButton = nullptr;
  TFq_FixedButton* MaxButton = nullptr;
  std::string RequestText;  // the 94/20 body after its minor
  // The large figure (a copy of the source, or of the no-pet object) and
  // the two small ones, whose looks follow the pets' NPC records.
  std::unique_ptr<THuman> SourceFigure;
  std::unique_ptr<TFollowNpc> SourcePetFigure;
  std::unique_ptr<TFollowNpc> TargetPetFigure;

  void Show() override;
  void Paint() override;
  // The slider's total from both pets' EXP (every frame).
  void RefreshTotal();
  void SelectFirstSource();
  void PrevSource();
  void NextSource();
  void AddUnit();
  void SubUnit();
  void MaxUnits();
  void Confirm();
  void SendTransfer();
  // 104/17: [result]; 1 marks the target and closes.
  static void RevTransferResult(std::string_view Payload);

  // A pet of the slot that can give EXP: a ride pet other than the target.
  bool Qualifies(uint8_t Slot) const;
  // The pet of the slot, or the no-pet object (slot 0) when it holds none.
  const TFollowNpc* PetOf(uint8_t Slot) const;

 private:
  void ChooseSource(uint8_t Slot);
};

extern TRidePetEXPChang* RidePetEXPChang;

void RegisterRidePetExpWindow(registration::WindowRegistry& Factories);
// 94/20 out, 104/17 in.
void RegisterRidePetExpMessages(net::Dispatcher& Handlers, net::Composer& Builders);
