#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/base/gui_types.h"
#include "platform/rect.h"

class TFq_HInputDevice;
class TFq_Component;

// Calls a hook through a copy, so a hook that reassigns or clears itself while
// it runs is safe.
template <typename F, typename... Args>
void FireHook(const F& hook, Args... args) {
  if (!hook) return;
  const F call = hook;
  call(args...);
}

// Everything the game draws as a clickable object: controls, windows and the
// clickable objects of the map. Objects form trees; a window is a root. The
// window manager paints each tree once a frame and hit-tests in the same
// pass, so the router knows the object under the mouse from the last frame.
class TFq_GrBasic {
 public:
  using Hook = std::function<void()>;
  using TagHook = std::function<void(int32_t Tag)>;

  explicit TFq_GrBasic(TFq_GrBasic* Parent = nullptr);
  virtual ~TFq_GrBasic();
  TFq_GrBasic(const TFq_GrBasic&) = delete;
  TFq_GrBasic& operator=(const TFq_GrBasic&) = delete;

  // --- Fields ------------------------------------------------------------------
  std::string ClassTag = "Tfq_GrBasic";  // diagnostics only
  // The class of the window-table row that made this window (empty for
  // anything else); the window groups find their windows by it.
  std::string ClassName;
  std::string PictureName;
  TFq_GrBasic* Parent = nullptr;
  std::vector<TFq_GrBasic*> Children;  // owned
  int32_t ChildCount = 0;
  bool Visible = true;
  bool Focused = false;  // set by every painted frame
  bool Grabbed = false;  // a movable window being dragged
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint32_t Color = 0xFFFFFF;  // caption colour; also the skin colour of windows
  uint32_t ShadowColor = 0;
  int32_t SrcX = 0;
  int32_t SrcY = 0;
  int32_t SrcW = 0;
  int32_t SrcH = 0;  // also the height of one look row
  int32_t CaptionX = 0;
  int32_t CaptionY = 0;
  std::string Caption;        // game code-page bytes
  int32_t PictureIndex = -1;  // resolved from PictureName on the first paint
  Hook OnLeftUp;
  Hook OnLeftDown;
  Hook OnRightUp;
  Hook OnRightDown;
  TagHook OnLeftUpTag;
  TagHook OnLeftDownTag;
  TagHook OnRightUpTag;
  TagHook OnRightDownTag;
  TagHook OnDblClickTag;
  Hook OnWheelUp;
  Hook OnWheelDown;
  bool PixelHitTest = true;
  bool ShowHint = false;
  std::string Hint;
  int32_t Tag = 0;
  bool UseSrcRect = false;
  bool Hovered = false;  // set by every painted frame

  // Capabilities that other subsystems set on their own objects.
  TObjectRole ObjectRole = TObjectRole::Plain;
  TPopupRole PopupRole = TPopupRole::None;
  // For the windows of the detachable chat window: their controls draw their
  // hints there.
  bool HintsOnChatWindow = false;

  // --- Virtual operations ----------------------------------------------------------
  virtual void SetSize(int32_t Width, int32_t Height);
  virtual void SetColor(uint32_t Color);
  virtual void SetPicture(const std::string& Name, int32_t Left, int32_t Top, int32_t Width,
                          int32_t Height, bool UseSrcRect, int32_t SrcX, int32_t SrcY, int32_t SrcW,
                          int32_t SrcH);
  virtual void AddChild(TFq_GrBasic* Child);
  virtual void Paint();
  virtual void Update() {}
  virtual void PaintTree(TFq_HInputDevice& Device);
  virtual void DrawHint();
  virtual void Show();
  virtual void Hide();
  virtual void Click() {}
  virtual void DblClick();
  virtual void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUpSpare(TShiftState, int32_t, int32_t) {}
  virtual void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y);
  virtual void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseDownSpare(TShiftState, int32_t, int32_t) {}
  virtual void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState, int32_t, int32_t) {}
  virtual void MouseDrag(TShiftState, int32_t, int32_t) {}
  virtual void MouseWheel(TShiftState, int32_t, TPoint, bool&) {}
  virtual void WheelDown(TShiftState Shift, TPoint MousePos, bool& Handled);
  virtual void WheelUp(TShiftState Shift, TPoint MousePos, bool& Handled);
  virtual void KeyPress(int32_t, int32_t) {}
  virtual void KeyDown(uint16_t&, TShiftState) {}
  virtual void KeyUp(uint16_t&, TShiftState) {}
  virtual bool HitTest(int32_t X, int32_t Y);
  // A typed character (the game's code page) for the focused control; only
  // the editors and memos take it.
  virtual void KeyChar(uint16_t) {}
  // This object as a component, or nil for the map's objects.
  virtual TFq_Component* AsComponent() { return nullptr; }

  // --- Plain operations ----------------------------------------------------------
  // Removes Child from the children; an object that is not a child is left alone.
  void RemoveChild(TFq_GrBasic* Child);
  void SetVisible(bool Flag) { Visible = Flag; }
  void SetPosition(int32_t ALeft, int32_t ATop) {
    Left = ALeft;
    Top = ATop;
  }
  void SetHint(const std::string& Text);
  TFq_GrBasic* Root();
  bool RootVisible() { return Root()->Visible; }
  TPoint ParentOrigin() const;
  TPoint AbsolutePos() const;
  TRect AbsoluteRect() const;  // right and bottom exclusive
  int32_t Right() const { return Left + Width; }
  int32_t Bottom() const { return Top + Height; }
  int32_t CenterX() const { return Left + Width / 2; }
  int32_t CenterY() const { return Top + Height / 2; }

 protected:
  // Resolves PictureIndex when it is not yet known; false when there is no
  // picture to draw.
  bool ResolvePicture();
  // The hit test and focus steps of a painted frame shared by descendants.
  void PaintChildren(TFq_HInputDevice& Device);
};
