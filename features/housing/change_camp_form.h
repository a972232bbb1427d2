#pragma once
#include <cstdint>
#include <memory>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class THuman;
class TWk_EquipImage;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

namespace registration {
class WindowRegistry;
}  // namespace registration

// The house shape window: a shape item asks the server (23/94), whose
// answer (23/159) opens the window; the player browses the shapes of the
// item's kind with two arrows and confirms one (65/12). A shape item with a
// fixed shape asks a yes/no question and sends 65/12 directly. It also owns
// the shapes' look table the map draws houses with.
class TChangeCampForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 243;
  static constexpr int32_t kHeight = 343;
  static constexpr uint16_t kPlainHouse = 9001;
  static constexpr uint8_t kBusyMark = 14;

  TChangeCampForm();
  ~TChangeCampForm() override;

  // The look of shape Index 1..n of Kind 1 (11 shapes) or 2 (18 shapes);
  // 0 for any other.
  static uint16_t LookOf(int32_t Index, int32_t Kind);
  // The number of shapes of a kind; 0 for another kind.
  static int32_t ShapeCount(int32_t Kind);

  void AskServer(uint8_t Slot, uint8_t Kind);
  void AskConfirm(uint8_t Slot, uint8_t Kind, uint8_t Shape);
  void Open();
  void PreviousShape();
  void NextShape();
  void Confirm();
  void Cancel();
  void Paint() override;

  int32_t ShapeChoice = 1;
  uint16_t ShapeLook = kPlainHouse;
  uint8_t ItemSlot = 0;
  uint8_t ShapeKind = 0;
  int32_t PatternPicture = -1;
  // The preview of the shape: a display figure whose id is ShapeLook.
  std::unique_ptr<THuman> Figure;
  TWk_EquipImage* KindIcon = nullptr;

 private:
  void ClearMark();
  void SetMark(uint8_t Slot, uint8_t Mark);
};

extern TChangeCampForm* HouseShapeWindow;

// 23/158 (the refusals) and 23/159 (the window opens); the requests 23/94
// and 65/12 from the window's choice.
void RegisterHouseShapeMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_changeCamp(registration::WindowRegistry& Factories);
