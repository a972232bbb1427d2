#pragma once
#include <string>

#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_Memo;
class TFq_ScrollButton;

namespace net {
class Dispatcher;
}  // namespace net

// The announcement window: a read-only text the server sends, word-wrapped
// in a scrolling memo.
class TXe_AnnounceForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 294;
  static constexpr int32_t kHeight = 303;

  TXe_AnnounceForm();
  ~TXe_AnnounceForm() override;

  std::string Text;
  TFq_Memo* Memo = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* CloseButton = nullptr;

  void Show() override;
  // The memo from the top with the text again.
  void Refresh();
  void CloseClick();
};

extern TXe_AnnounceForm* Xe_AnnounceForm;

// Replies 36/1 (show) and 36/2 (the text to the end of the body).
void RegisterAnnounceMessages(net::Dispatcher& Handlers);
