#pragma once
#include <string>
#include <vector>

#include "tests/support/fixture_writers.h"
#include "tests/support/jma_writers.h"

// The generated character art of the sample installation: simple bodies in
// the eight directions, standing and walking, for the animation sets the
// figure drawing opens, and the small marks drawn over the map (the click
// arrow, the NPC sign).
namespace fixtures {

// Palette indexes of the figure art. The dyed ranges start at 16: skin,
// hair, clothes, trousers and shoes each take four shades of one group of
// sixteen, so the look digits recolour them as they do real figures.
namespace figure_ink {
inline constexpr uint8_t Skin = 16;
inline constexpr uint8_t Hair = 32;
inline constexpr uint8_t Clothes = 48;
inline constexpr uint8_t Trousers = 64;
inline constexpr uint8_t Shoes = 80;
inline constexpr uint8_t Outline = 240;  // never dyed
inline constexpr uint8_t Eyes = 241;
}  // namespace figure_ink

struct FigureColours {
  Rgb Skin{230, 190, 150};
  Rgb Hair{90, 60, 30};
  Rgb Clothes{60, 110, 200};
  Rgb Trousers{50, 50, 80};
  Rgb Shoes{70, 45, 25};
  bool LongHair = false;  // hair down to the shoulders and a skirt
};

// The frame geometry: a Width x Height picture on a canvas whose bottom lies
// 32 pixels below the actor's point, so the feet stand on it and the body is
// centred on it. The room above the picture sets where NPC names and signs
// go: their anchor is 106 pixels above the picture's top row in the canvas,
// a few pixels over the head.
struct FigureFrameSize {
  static constexpr int32_t Width = 32;
  static constexpr int32_t Height = 64;
  static constexpr int32_t CanvasWidth = 48;
  static constexpr int32_t CanvasHeight = Height + 68;
  static constexpr int32_t PictureX = CanvasWidth / 2 - Width / 2;
  static constexpr int32_t PictureY = CanvasHeight - 32 - Height;
};

// Frame sets 0..7 walk (direction 0 up, counting anticlockwise to 7 up
// right), 8..15 stand in the same directions.
inline constexpr int32_t kFigureWalkFrames = 4;
inline constexpr int32_t kFigureStandFrames = 2;

// One figure: its frames action after action, and its palette.
JmaEntry MakeFigureEntry(const std::string& name, const FigureColours& colours);
// The frame counts of a figure entry.
JxaRecord FigureActionRecord();

// The figure sets of the sample: "001" (entries 0..2: a plain figure, the
// guard and the merchant, pictures 1000..1002), "004" and "005" (the two
// player bodies, the same figure for each of the 100 body pictures).
void WriteSampleFigureSets(const std::string& folder);

// The click arrow's frames "Arrow1".."Arrow4" (64 x 64, pure green around
// an arrow pointing down) and the NPC sign "NpcSign_1", as pack entries.
std::vector<PackEntry> SampleMarkPictures();

}  // namespace fixtures
