#pragma once
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_ScrollButton;

namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// Turns the player's stored skill EXP into EXP share cards, 50,000 a card:
// the slider or the count box picks the number, OK asks once per opening
// whether to go on, and the request (100/1) carries the slider's position.
class TOq_ToShareForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 215;
  static constexpr int32_t kHeight = 207;
  static constexpr uint32_t kExpPerCard = 50'000;
  // The request carries the count in 16 bits.
  static constexpr int32_t kMostCards = 65'535;
  static constexpr int32_t kCardsPerSlot = 50;

  TOq_ToShareForm();
  ~TOq_ToShareForm() override;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_ScrollButton* Slider = nullptr;
  TFq_FixedButton* DecButton = nullptr;
  TFq_FixedButton* AddButton = nullptr;
  TFq_Editor* CountBox = nullptr;
  TFq_FixedButton* MaxButton = nullptr;
  bool Confirmed = false;
  // The count of the request being built.
  int64_t CardsSent = 0;

  // Shown with no cards chosen and the question armed again.
  void Open();
  void OkClick();
  void SendCards();
  void KeepCards() {}
  void SetMaximum();
  void AddClick();
  void DecClick();
  // The slider's range from the store and the choice between box and
  // slider, as every frame does; answers the EXP left after the choice.
  int64_t Refresh();
  // The cards the store pays for.
  static int64_t AffordableCards();
  // "EEEEEEEE": the remainder right-aligned in eight characters.
  static std::string RemainderText(int64_t Remainder);
  void Paint() override;

 private:
  void Send();
  void ResetChoice();
};

extern TOq_ToShareForm* ToShareForm;

void RegisterToShareWindow(registration::WindowRegistry& Factories);
// The request 100/1 (its reply is the partner table's).
void RegisterToShareRequests(net::Composer& Builders);
