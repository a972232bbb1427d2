#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_Button;
class TFq_Editor;

namespace registration {
class WindowRegistry;
}  // namespace registration
namespace net {
class Dispatcher;
class Composer;
}  // namespace net

// The developers' pocket calculator whose arithmetic the server does: both
// operands and the operator go out (78/1, 78/2) and the number that comes
// back is shown.
class TBq_ComputerForm1 : public TFq_Form {
 public:
  TBq_ComputerForm1();

  double Accumulator = 0;
  double Operand = 0;
  uint32_t CurrentOperator = 0;  // 1 "+", 2 "-", 3 "/", 4 "*"
  uint32_t PendingOperator = 0;
  std::string EntryText;  // " ": no entry
  double LastResult = 0;

  TFq_Editor* Display = nullptr;
  TFq_Button* PointKey = nullptr;
  std::vector<TFq_Button*> Keys;

  void Digit(char D);
  void Point();
  void Clear();
  void OperatorKey(uint32_t K);
  void Equals();
  // The reply of major 78, payload from its first byte (1 with the result,
  // 2 a division by 0).
  void RevResult(std::string_view Payload);
  // The request's fields after the major, for minor 1 or 2.
  std::string RequestFields(uint8_t Minor) const;

 private:
  bool HasEntry() const { return EntryText != " "; }
  void ShowEntry(const std::string& Text);
};

// The developers' pocket calculator for whole numbers, computed here.
class TYb_CalForm : public TFq_Form {
 public:
  TYb_CalForm();

  int32_t Count = 0;  // operator presses in the current chain
  int32_t Previous = 0;
  int32_t Current = 0;
  int32_t Result = 0;
  std::string Pending;  // the operator waiting for its right operand
  bool DigitTyped = false;
  bool Replace = true;
  TFq_Editor* Display = nullptr;
  std::vector<TFq_Button*> Keys;  // row by row: 1 2 3 + / 4 5 6 - / 7 8 9 * / C 0 = /

  void Digit(char D);
  // "+", "-", "*", "/" or "=".
  void OperatorKey(char O);
  void Clear();
};

// An empty developers' dialog: a digit editor and an "OK" that does nothing.
class TGy_MiniGameDebugForm : public TFq_Form {
 public:
  TGy_MiniGameDebugForm();
  TFq_Editor* NumberEdit = nullptr;
  TFq_Button* OkButton = nullptr;
};

extern TBq_ComputerForm1* Bq_ComputerForm1;
extern TYb_CalForm* Yb_CalForm;
extern TGy_MiniGameDebugForm* Gy_MiniGameDebugForm;

// Major 78: the two requests and the reply.
void RegisterCalculatorMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_calculators(registration::WindowRegistry& Factories);
