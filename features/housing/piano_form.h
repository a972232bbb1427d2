#pragma once
#include <array>
#include <cstdint>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The piano's keyboard: seven white keys played by the letters A S D F G H
// J or by the mouse. Each note sounds here and goes to the server (62/57),
// which passes it on to the others in the house (23/161).
class TPianoForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kNotes = 7;
  static constexpr std::array<uint16_t, kNotes + 1> kKeys{0, 'A', 'S', 'D', 'F', 'G', 'H', 'J'};
  static constexpr std::array<int32_t, kNotes + 1> kKeyLefts{0, 9, 52, 95, 137, 180, 223, 266};

  TPianoForm();
  ~TPianoForm() override;

  uint8_t CurrentNote = 0;  // 1..7; 0 when the last press hit no key
  uint8_t KeyDown = 0;      // a key or the button is held
  TFq_FixedButton* CloseButton = nullptr;

  // Whether the cells on one side of the piano are free to sit at (item
  // table extents, turned by the record's rotation); an unknown item: true.
  static bool SeatsFree(uint16_t ItemId, uint16_t Number, int32_t SideX, int32_t SideY);
  // Sounds note 1..7; any other value nothing.
  static void PlayNote(int32_t Note);
  // A key of the table while no key is held: played and sent.
  void PlayKey(uint16_t Key);
  void KeyReleased() { KeyDown = 0; }
  // The keyboard follows the window while it shows.
  void TakeFocus();
  // A press at a screen point of the keyboard.
  void HitKey(int32_t X, int32_t Y);
  // The music comes back, the keyboard lets go and the window hides.
  void StopPlaying();

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  void Play(uint8_t Note);
  std::array<int32_t, kNotes + 1> keyPictures_{};
};

extern TPianoForm* PianoWindow;

// Request 62/57; reply 23/161 (another player's note).
void RegisterPianoMessages(net::Dispatcher& Handlers, net::Composer& Builders);
void RegisterWindowClasses_piano(registration::WindowRegistry& Factories);
