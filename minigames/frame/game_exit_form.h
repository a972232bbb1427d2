#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;

// A game's exit window, 832 x 640 from (230, 30): only its Close button
// takes the mouse, so the game under it keeps every press and the pointer.
// Close quits the running game.
class TGameExitForm : public TFq_Form {
 public:
  explicit TGameExitForm(const char* Class);

  TFq_FixedButton* CloseButton = nullptr;

  bool HitTest(int32_t X, int32_t Y) override;
  void CloseClick();

 protected:
  // Quits the game this window belongs to, when it runs.
  virtual void QuitGame() = 0;
};
