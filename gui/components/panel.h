#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gui/components/component.h"

struct SkinBlock;

// A rectangle of any size drawn from one small skin picture cut into nine
// pieces: corners as they are, edges tiled along the sides, the centre tiled
// over the inside. The skin stacks its looks (normal, hover, pressed) one
// source rectangle high each.
class TFq_panel : public TFq_Component {
 public:
  explicit TFq_panel(TFq_GrBasic* Parent = nullptr);

  int32_t IconH = 0;
  int32_t IconW = 0;
  int32_t IconX = 0;
  int32_t IconY = 0;
  int32_t BorderLeft = 6;
  int32_t BorderTop = 6;
  int32_t BorderRight = 6;
  int32_t BorderBottom = 6;
  uint8_t Look = 0;  // 0 normal, 1 hover, 2 pressed
  bool HoverLook = true;
  std::shared_ptr<void> OwnedObject;  // a descendant's object, freed with the panel
  bool StayOnTop = false;             // drawn after all other windows
  int32_t IconIndex = -1;
  std::string SkinName = "NormalPanel";

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  bool HitTest(int32_t X, int32_t Y) override;
  TFq_panel* AsPanel() override { return this; }

  virtual void SetBorders(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
  virtual void SetIcon(const std::string& Name, int32_t SrcX, int32_t SrcY, int32_t SrcW,
                       int32_t SrcH);
  // Each takes the parent's screen origin. The skin's pieces are not
  // virtual: Paint may draw them all at once from a composed block.
  virtual void DrawIcon(TPoint P);
  void DrawCenter(TPoint P);
  void DrawCorners(TPoint P);
  void DrawTopEdge(TPoint P);
  void DrawBottomEdge(TPoint P);
  void DrawLeftEdge(TPoint P);
  void DrawRightEdge(TPoint P);

 protected:
  // The look row the pieces are cut from, and the icon's row.
  virtual uint8_t LookRow() const { return Look; }
  virtual int32_t IconRow() const { return 0; }
  // What a panel draws over its skin, before the icon (a button's caption).
  virtual void DrawOverSkin(TPoint) {}
  // One piece of the skin (a source rectangle of W x H) drawn at (X, Y).
  void DrawPiece(int32_t SrcLeft, int32_t SrcTop, int32_t W, int32_t H, int64_t X, int64_t Y);
  // W x H tiled over SpanW x SpanH in one call; false when the span reaches
  // the far ranges (then the caller draws piece by piece).
  bool DrawTiles(int32_t SrcLeft, int32_t SrcTop, int32_t W, int32_t H, int64_t X, int64_t Y,
                 int32_t SpanW, int32_t SpanH);
  // A strip of Tile pixels repeated along Span pixels, the last copy cut.
  void DrawStrip(int32_t SrcLeft, int32_t SrcTop, int32_t Tile, int32_t Thick, int64_t X, int64_t Y,
                 int32_t Span, bool Horizontal);

 private:
  void DrawSkinPieces(TPoint P);
  // The skin drawn from its composed block (made first when there is none);
  // false when the pieces are to be drawn one by one.
  bool DrawSkinBlock(TPoint P);
  // While composing, the pieces go into this W x H block instead.
  SkinBlock* composing_ = nullptr;
};
