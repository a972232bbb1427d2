#pragma once
#include <string>

#include "gui/forms/form.h"

class TFq_Editor;
class TFq_FixedButton;

// Asks the number of the internet cafe the player plays from, when the
// server wants it (55/1). OK sends it (55/1); Cancel ends the connection.
// Esc does not close it.
class TFq_CafeIDForm : public TFq_Form {
 public:
  TFq_CafeIDForm();

  TFq_Editor* NumberEditor = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;

  void Paint() override;
  // Shown with the keyboard on the number.
  void Show() override;
  // Hidden, the number goes.
  void Hide() override;
  // OK and Enter: 55/1 with the typed text, then hidden.
  void Confirm();
  // Cancel: hidden, and the game connection closes.
  void Refuse();
  // What 55/1 carries: the typed text.
  const std::string& Number() const;
};

extern TFq_CafeIDForm* CafeIDForm;
