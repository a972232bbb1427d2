#pragma once
#include <cstdint>

// The placed objects as the house's scene pass reaches them, by furniture
// number (layout record 1..130); a number without an object answers
// neutrally (false, 0, nothing drawn).
namespace house_piece {

// The piece whole, or slice (dx, dy) of its footprint from its anchor cell.
void DrawPiece(uint16_t Record);
void DrawSlice(uint16_t Record, int32_t Dx, int32_t Dy);
// Its hover flag and the name over it.
bool Highlighted(uint16_t Record);
void DrawCaption(uint16_t Record);
// The goods object in content slot 1..10 (0 none or another slot).
int32_t GoodsOf(uint16_t Record, int32_t Slot);
// Sale good 1..50 (large: case good 1..4): hovered, and its label (the
// item's name over it). Other indexes: false, nothing.
bool GoodsHighlighted(bool Large, int32_t Goods);
void DrawGoodsLabel(bool Large, int32_t Goods);
// The anchor on the screen and the picture index of its object.
bool PieceObject(uint16_t Record, int32_t& X, int32_t& Y, int32_t& Picture);
// The map y of its anchor and its item.
bool FurnitureOfRecord(uint16_t Record, int32_t& Y, uint16_t& Item);

}  // namespace house_piece
