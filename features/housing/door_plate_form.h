#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_Editor;
class TFq_FixedButton;
namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The owner's door plate text: opened with the current text, OK sends the
// new one (62/46) or clears it when empty (62/45), after the word filter.
class Zi_doorplateInPutForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 209;
  static constexpr int32_t kHeight = 94;
  static constexpr int32_t kMaxText = 14;

  Zi_doorplateInPutForm();
  ~Zi_doorplateInPutForm() override;

  TFq_Editor* TextEdit = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;

  // The editor starts from the local player's door plate.
  void Show() override;
  void Confirm();
};

extern Zi_doorplateInPutForm* DoorPlateForm;

// 62/45 (no body) and 62/46 (the editor's bytes, no length byte).
void RegisterDoorPlateRequests(net::Composer& Builders);
void RegisterWindowClasses_doorPlate(registration::WindowRegistry& Factories);
