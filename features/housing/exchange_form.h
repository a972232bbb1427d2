#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The ATM's point exchange: points become gold at the server's rate
// (23/200), less a handling fee of 1000 gold at another player's ATM; the
// typed points go out as 23/109 after a confirmation.
class TExchange : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 190;
  static constexpr int32_t kHeight = 243;
  static constexpr int64_t kFee = 1000;
  static constexpr int64_t kMaxGold = 9'999'999;

  TExchange();
  ~TExchange() override;

  uint32_t Rate = 0;    // gold per point
  int64_t Result = 0;   // the gold the typed points bring
  uint32_t Amount = 0;  // the points of the request
  TFq_Editor* PointsEditor = nullptr;

  // Another player's ATM off the two fee-free maps.
  static bool FeeApplies();
  // The typed points; 0 when the editor is empty.
  int64_t TypedPoints() const;
  // Result from the typed points; false while the editor is empty.
  bool ComputeResult();

  void Hide() override;
  void Paint() override;
  void OkClick();
  void ConfirmExchange();
  void CancelExchange();
  // The confirmation text for the points and the gold they bring.
  static std::string ConfirmText(int64_t Points, int64_t Gold, bool Fee);

  // 23/200, 23/201, 23/202 (payloads from the minor on).
  void RevRate(std::string_view Payload);
  static void RevResult(std::string_view Payload);
  static void RevFee(std::string_view Payload);

 private:
  int32_t feePicture_ = -1;
};

extern TExchange* ExchangeForm;

void RegisterExchangeMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_exchange(registration::WindowRegistry& Factories);
