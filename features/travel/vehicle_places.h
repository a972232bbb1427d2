#pragma once
#include <array>
#include <cstdint>

class TFq_FixedButton;
class TFq_FixedForm;
class TWk_EquipImage;

// The frame the vehicle windows share (the vehicle case, the display case
// and the garage): the picture "Form_CarCase" centred on the screen, four
// 167-pixel places two by two, the two close buttons and the cover over the
// right-hand places.
namespace vehicle_places {

inline constexpr int32_t kWidth = 380;
inline constexpr int32_t kHeight = 451;
inline constexpr int32_t kPlaces = 4;

struct TFrame {
  std::array<TWk_EquipImage*, kPlaces + 1> Places{};  // 1..4 (0 only with a place 0)
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
};

// Puts the window picture on the form, centred on the screen, then the
// places, then the two buttons that hide the form. Place n 1..4 stands in
// column (n - 1) div 2, row (n - 1) mod 2, takes bag drops of kind Kind, is
// never dragged and carries tag n. With PlaceZero a hidden place 0 comes
// first, over place 1.
TFrame LayFrame(TFq_FixedForm& Form, const char* ClassTag, uint8_t Kind, bool PlaceZero = false);
// Draws the picture Picture over places 3 and 4 (nothing when it is missing).
void DrawCover(const TFq_FixedForm& Form, int32_t Picture);

}  // namespace vehicle_places
