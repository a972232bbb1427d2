#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

constexpr uint16_t kHpBottleItem = 34284;
constexpr uint16_t kSpBottleItem = 34286;
constexpr uint16_t kTransfusionItem = 34619;
constexpr int32_t kBottleStoreMost = 50'000'000;

// Moves points between the HP and the SP bottle store at two to one: the
// amount taken from one store arrives halved in the other. The server keeps
// both stores and tells them by 23/174.
class TBalanceForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 359;
  static constexpr int32_t kHeight = 242;

  TBalanceForm();
  ~TBalanceForm() override;

  TFq_Editor* SpStoreEditor = nullptr;
  TFq_Editor* SpAmountEditor = nullptr;
  TFq_Editor* SpGainEditor = nullptr;
  TFq_ScrollButton* SpSlider = nullptr;
  TFq_Editor* HpStoreEditor = nullptr;
  TFq_Editor* HpAmountEditor = nullptr;
  TFq_Editor* HpGainEditor = nullptr;
  TFq_ScrollButton* HpSlider = nullptr;
  TFq_FixedButton* ToHpButton = nullptr;
  TFq_FixedButton* ToSpButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  bool OpenedByItem = false;  // sent with the request
  bool RaisedOnce = false;    // the next bag icon press raises the window once
  std::string RequestBody;    // the 23/169 body after its minor

  // The transfusion item opens the window; the house furniture and the
  // module bar open it without the item's mark.
  void OpenWithItem();
  void OpenFromFurniture();

  void Show() override;
  void Hide() override;
  void Paint() override;

  // Clamps the amounts to their stores and shows the gains.
  void Refresh();
  void ConvertToHp();  // SP store to HP store
  void ConvertToSp();  // HP store to SP store
  void StepSp(bool Up);
  void StepHp(bool Up);
  // 23/174: [HP store u32][SP store u32]; a value cut off reads as 0.
  static void RecvStores(std::string_view Payload);

 private:
  void Convert(uint8_t Direction);
};

extern TBalanceForm* BalanceForm;

// Both bottle items lie in the bag (slots 1..50).
bool HasBothBottles();

void RegisterBalanceWindow(registration::WindowRegistry& Factories);
// 23/169 out, 23/174 in.
void RegisterBalanceMessages(net::Dispatcher& Handlers, net::Composer& Builders);
