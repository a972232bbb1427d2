#pragma once
#include <array>
#include <cstdint>
#include <string_view>

class THuman;

// The caller's draw parameters, passed unchanged to every layer drawn.
struct TLayerDrawParams {
  uint8_t Hit = 1;
  uint8_t Blend = 1;
  int32_t Alpha = 255;
  uint8_t FrameSelector = 255;
  int32_t Tint = 0;
};

// The role drawing the layer loops go through. The set is the family name
// ("004c", "003w", ...); the drawer picks the member holding the picture
// and draws it at the actor's screen point plus the offsets.
class TLayerPainter {
 public:
  virtual ~TLayerPainter() = default;
  virtual bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, THuman& actor,
                        const TLayerDrawParams& params, int32_t dx, int32_t dy) = 0;
  // The first picture number of a set (the head sets of battle-ready
  // fighters); 0 when the set is missing.
  virtual int32_t SetBase(std::string_view set) = 0;
  // Whether the battle fighter at that index is ready for its turn.
  virtual bool IsFighterTurnReady(uint8_t fighterIndex) = 0;
};

// The equipment layers of a body-type-3 or body-type-4 figure. An item
// record index above 9,000 or a layer above 6 is an ERangeError; the layers
// drawn before it stay drawn.
void DrawLayersType3(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params);
void DrawLayersType4(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params);
// Layers 3 and 6 only, for NPC figures of body type 3 or 4.
void DrawNpcWeaponLayers(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params);
// The costume pieces over a robot body (costume slot 12). Key 4000 draws no
// piece; a costume code outside 11..16 and 18 is an ERangeError.
void DrawCostumeLayers(THuman& h, TLayerPainter& painter, const TLayerDrawParams& params);
// 1 when the key is one of the wide-weapon keys of a player kind (and the
// extra picture was drawn when it applies); 0 otherwise.
int32_t DrawJobWeaponExtra(THuman& h, TLayerPainter& painter, int32_t key,
                           const TLayerDrawParams& params);
int32_t DrawWeaponExtra(THuman& h, TLayerPainter& painter, int32_t key,
                        const TLayerDrawParams& params);

// Drawing order tables. Positions run 1..7 (the loops draw 7 first);
// equipment layers: 0 head, 1..6 the equipment slots; costume codes 11..16
// the costume slots 1..6, 18 the robot body.
int32_t LayerAtPosition(const THuman& h, uint8_t classByte, int32_t position, int32_t key);
int32_t LayerAtPositionWide(const THuman& h, uint8_t classByte, int32_t position);
int32_t CostumeLayerAtPosition(const THuman& h, int32_t position, int32_t key);
// The row the layer-order lookups choose; -1 when the answer is the head
// layer at every position (classes not listed).
int32_t LayerRow(const THuman& h, uint8_t classByte, int32_t key);
int32_t LayerRowWide(const THuman& h, uint8_t classByte);
// C0..C8 as 0..8; -1 for key 4000 (no costume layer).
int32_t CostumeRow(const THuman& h, int32_t key);

// Placement of a costume piece on a robot body whose part variant differs:
// 7 blocks of (x, y) pairs for frame sets 0..87 and frames 0..3. Only a few
// values are known; the rest are 0 until they are filled in.
using TLayerOffsetBlock = std::array<std::array<int32_t, 2>, 88 * 4>;
std::array<TLayerOffsetBlock, 7>& LayerOffsetTable();
int32_t LayerOffsetX(uint16_t bodyItem, uint16_t pieceItem, int32_t frameSet, int32_t frame);
int32_t LayerOffsetY(uint16_t bodyItem, uint16_t pieceItem, int32_t frameSet, int32_t frame);
