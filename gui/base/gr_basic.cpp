#include "gui/base/gr_basic.h"

#include <algorithm>

#include "graphics/pic_db.h"
#include "gui/base/gui_links.h"
#include "gui/input/input_device.h"
#include "platform/hook_calls.h"

namespace {}  // namespace

TFq_GrBasic::TFq_GrBasic(TFq_GrBasic* AParent) {
  if (AParent) AParent->AddChild(this);
}

TFq_GrBasic::~TFq_GrBasic() {
  // Children go last to first. Each is taken off the list before it is
  // freed, so a child never frees through a stale entry.
  while (!Children.empty()) {
    TFq_GrBasic* child = Children.back();
    Children.pop_back();
    ChildCount = int32_t(Children.size());
    child->Parent = nullptr;
    delete child;
  }
  if (Parent) Parent->RemoveChild(this);
  TFq_HInputDevice::ForgetObject(this);
}

// --- Tree ----------------------------------------------------------------------

void TFq_GrBasic::AddChild(TFq_GrBasic* Child) {
  if (!Child) return;
  // An ancestor (or the object itself) as a child would make the tree a loop.
  for (const TFq_GrBasic* p = this; p; p = p->Parent)
    if (p == Child) return;
  if (Child->Parent == this) {
    if (std::find(Children.begin(), Children.end(), Child) != Children.end()) return;
  } else if (Child->Parent) {
    // One owner only: the old parent would otherwise free it a second time.
    Child->Parent->RemoveChild(Child);
  }
  Children.push_back(Child);
  Child->Parent = this;
  ChildCount = int32_t(Children.size());
}

void TFq_GrBasic::RemoveChild(TFq_GrBasic* Child) {
  const auto it = std::find(Children.begin(), Children.end(), Child);
  if (it == Children.end()) return;
  Children.erase(it);
  if (Child->Parent == this) Child->Parent = nullptr;
  ChildCount = int32_t(Children.size());
}

TFq_GrBasic* TFq_GrBasic::Root() {
  TFq_GrBasic* p = this;
  while (p->Parent)
    p = p->Parent;
  return p;
}

TPoint TFq_GrBasic::ParentOrigin() const {
  return Parent ? Parent->AbsolutePos() : TPoint{};
}

TPoint TFq_GrBasic::AbsolutePos() const {
  const TPoint o = ParentOrigin();
  return {o.X + Left, o.Y + Top};
}

TRect TFq_GrBasic::AbsoluteRect() const {
  const TPoint p = AbsolutePos();
  return Rect(p.X, p.Y, p.X + Width, p.Y + Height);
}

// --- Simple setters ---------------------------------------------------------------

void TFq_GrBasic::SetSize(int32_t AWidth, int32_t AHeight) {
  Width = AWidth;
  Height = AHeight;
}

void TFq_GrBasic::SetColor(uint32_t AColor) {
  Color = AColor;
}

void TFq_GrBasic::SetPicture(const std::string& Name, int32_t ALeft, int32_t ATop, int32_t AWidth,
                             int32_t AHeight, bool AUseSrcRect, int32_t ASrcX, int32_t ASrcY,
                             int32_t ASrcW, int32_t ASrcH) {
  PictureName = Name;
  PictureIndex = -1;
  Left = ALeft;
  Top = ATop;
  Width = AWidth;
  Height = AHeight;
  UseSrcRect = AUseSrcRect;
  if (AUseSrcRect) {
    SrcX = ASrcX;
    SrcY = ASrcY;
    SrcW = ASrcW;
    SrcH = ASrcH;
  } else {
    SrcX = 0;
    SrcY = 0;
    SrcW = AWidth;
    SrcH = AHeight;
  }
}

void TFq_GrBasic::SetHint(const std::string& Text) {
  ShowHint = !Text.empty();
  Hint = Text;
}

void TFq_GrBasic::Show() {
  Visible = true;
}

void TFq_GrBasic::Hide() {
  Visible = false;
}

// --- Drawing and hit testing ---------------------------------------------------------

bool TFq_GrBasic::ResolvePicture() {
  if (!PicDB) return false;
  // A name the database does not know is asked again next frame.
  if (PictureIndex == -1) PictureIndex = PicDB->IndexOfName(PictureName);
  return PictureIndex != -1;
}

void TFq_GrBasic::Paint() {
  if (!Visible || !ResolvePicture()) return;
  const TPoint p = AbsolutePos();
  if (UseSrcRect) {
    PicDB->DrawRect(PictureIndex, p.X, p.Y, Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH), true, 0);
  } else {
    PicDB->Draw(PictureIndex, p.X, p.Y, true, 0);
  }
}

void TFq_GrBasic::PaintChildren(TFq_HInputDevice& Device) {
  // The first child is drawn last: it lies on top and wins the hit test.
  for (size_t i = Children.size(); i-- > 0;) {
    if (i < Children.size()) Children[i]->PaintTree(Device);
  }
}

void TFq_GrBasic::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  if (HitTest(Device.MouseX, Device.MouseY)) {
    Device.FStopObject = this;
    Hovered = true;
  } else {
    Hovered = false;
  }
  Focused = Device.FFocusedObject == this;
  Paint();
  PaintChildren(Device);
}

bool TFq_GrBasic::HitTest(int32_t X, int32_t Y) {
  const TPoint p = AbsolutePos();
  const int64_t x = int64_t(X) - p.X;
  const int64_t y = int64_t(Y) - p.Y;
  if (x < 0 || y < 0 || x >= Width || y >= Height) return false;
  if (PictureIndex == -1 || !PixelHitTest || !PicDB) return true;
  // From the picture's top-left corner; the source rectangle is not added.
  return PicDB->PixelHit(PictureIndex, int32_t(x), int32_t(y), 0);
}

// --- Events ------------------------------------------------------------------------------
// Every event first asks for the root window: controls of a hidden window
// never react, even when they are visible themselves.

void TFq_GrBasic::DblClick() {
  if (!RootVisible() || !Visible) return;
  FireHook(OnDblClickTag, Tag);
}

void TFq_GrBasic::LeftButtonUp(TShiftState, int32_t, int32_t) {
  if (!RootVisible() || !Visible) return;
  if (links::Ask(GuiLinks().ConsumeSkipRelease, false)) return;
  FireHook(OnLeftUp);
  FireHook(OnLeftUpTag, Tag);
}

void TFq_GrBasic::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!RootVisible() || !Visible) return;
  FireHook(OnLeftDown);
  FireHook(OnLeftDownTag, Tag);
}

void TFq_GrBasic::RightButtonUp(TShiftState, int32_t, int32_t) {
  if (!RootVisible() || !Visible) return;
  FireHook(OnRightUp);
  FireHook(OnRightUpTag, Tag);
}

void TFq_GrBasic::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (!RootVisible() || !Visible) return;
  FireHook(OnRightDown);
  FireHook(OnRightDownTag, Tag);
}

void TFq_GrBasic::WheelDown(TShiftState, TPoint, bool&) {
  if (!RootVisible() || !Visible) return;
  FireHook(OnWheelDown);
}

void TFq_GrBasic::WheelUp(TShiftState, TPoint, bool&) {
  if (!RootVisible() || !Visible) return;
  FireHook(OnWheelUp);
}
