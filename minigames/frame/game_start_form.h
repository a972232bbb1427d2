#pragma once
#include <cstdint>

#include "gui/forms/form.h"

class TFq_FixedButton;
namespace registration {
class WindowRegistry;
}

// The rules page of every mini-game: one picture per game type with its
// prices, Start, Leave and a close button. The frame shows it on a start
// message; Start begins the game, Leave and close give it up.
class Pv_GameStartForm : public TFq_Form {
 public:
  Pv_GameStartForm();
  ~Pv_GameStartForm() override;

  uint8_t PageType = 0;                    // the type whose page shows (0 before the first)
  TFq_FixedButton* StartButton = nullptr;  // tag 1
  TFq_FixedButton* LeaveButton = nullptr;  // tag 2
  TFq_FixedButton* CloseButton = nullptr;  // tag 3

  // Lays the window out for a type's page; type 24 has none and hides it.
  void ShowPage(uint8_t Type);
  // Tag 1 Start, tags 2 and 3 Leave; only while the page's game exists.
  void StartClick(int32_t Tag);
  void Paint() override;

 private:
  void DrawPrices();
};

extern Pv_GameStartForm* GameStartForm;

void RegisterWindowClasses_gameStart(registration::WindowRegistry& Factories);
