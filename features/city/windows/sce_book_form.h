#pragma once
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace net {
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The blueprint book: one large picture with a close button, shown on the
// server's word (23/237).
class TSceBookForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 619;
  static constexpr int32_t kHeight = 405;

  TSceBookForm();
  ~TSceBookForm() override;

  TFq_FixedButton* CloseButton = nullptr;
};

extern TSceBookForm* SceBookForm;

void RegisterWindowClasses_sceBook(registration::WindowRegistry& Factories);
// 23/237 shows the book; it carries nothing to read.
void RegisterSceBookMessages(net::Dispatcher& Handlers);
