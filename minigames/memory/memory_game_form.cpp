// The memory game's window.
#include "minigames/memory/memory_game_form.h"

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/memory/memory_game.h"

// Gives the player a Close button that ends the running memory game; the window is reached through
// one global pointer, which its destructor clears.
TMemoryGameForm* MemoryGameForm = nullptr;

TMemoryGameForm::TMemoryGameForm() {
  ClassTag = "TMemoryGameForm";
  Movable = false;
  SetPosition(230, 30);
  SetSize(800, 640);
  SetBorders(75, 90, 80, 53);
  // Without a picture the window's own area is never hit.
  PixelHitTest = true;
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 700, 600, 57, 26);
  CloseButton->SetHint("Close");
  // The click goes through CloseClick, which looks the game up at that moment, so the window keeps
  // no pointer to a game that may be gone.
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  // Hidden until the game's PageStart or Update shows it.
  Visible = false;
}

TMemoryGameForm::~TMemoryGameForm() {
  if (MemoryGameForm == this) MemoryGameForm = nullptr;
}

void TMemoryGameForm::CloseClick() {
  if (TSport_MemoryGame* game = RunningMemoryGame()) game->Quit(0);
}

void RegisterWindowClasses_memory(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMemoryGameForm",
                      registration::WindowClass<TMemoryGameForm>("minigames", {&MemoryGameForm}));
}
