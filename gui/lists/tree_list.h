#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/components/component.h"
#include "gui/lists/line_item.h"

class TGy_TreeList;
class TFq_ScrollButton;

// One line of a tree list with its decoration and its own child lines
// (owned). Top lines are the root's children; their children and those
// children's children make the three levels the list draws.
class TGy_TreeLine {
 public:
  using ClickHook = std::function<void(TGy_TreeLine& Line)>;

  explicit TGy_TreeLine(TGy_TreeList* List);
  virtual ~TGy_TreeLine();
  TGy_TreeLine(const TGy_TreeLine&) = delete;
  TGy_TreeLine& operator=(const TGy_TreeLine&) = delete;

  std::string LineName;  // up to 20 characters; the root's "TreeRoof"
  TGy_TreeList* List = nullptr;
  bool Shown = true;  // a hidden top line hides its children too
  bool Expanded = false;
  ClickHook OnClick;    // a line whose text box 3 is set fires it instead of folding
  int32_t OffsetX = 0;  // the indent; the root's hold the list's screen position
  int32_t OffsetY = 0;
  int32_t LineHeight = 0;
  int32_t Spacing = 0;
  TLineItem Data;

  // Index 0 appends, 1 .. ChildCount inserts before that child; the line
  // gets its own copy of Data. The new child's number, 0 on failure.
  virtual int32_t AddChild(const TLineItem& Data, int32_t Index);
  // Index 0 deletes the last child; with it go its own children.
  virtual void DeleteChild(int32_t Index);
  virtual void Reserved() {}
  // Draws this line's boxes 1 to 5 with (X, Y) as the row's origin: 0, or
  // 255 when the drawing failed.
  virtual uint8_t DrawLine(int32_t X, int32_t Y);

  int32_t ChildCount() const { return int32_t(SubLines.size()); }
  // Child Number (from 1); none outside.
  TGy_TreeLine* Child(int32_t Number) const;
  void Expand() { Expanded = true; }
  void Collapse() { Expanded = false; }
  void ToggleExpanded() { Expanded = !Expanded; }
  void SetMetrics(int32_t ALineHeight, int32_t ASpacing) {
    LineHeight = ALineHeight;
    Spacing = ASpacing;
  }
  // Picture box 1 shows the fold state while the line has children.
  void UpdateFoldIcon();
  // The owning list's screen position; (0, 0) without a list.
  TPoint ListPos() const;

 private:
  std::vector<std::unique_ptr<TGy_TreeLine>> SubLines;
};

// The foldable tree list: one page of the shown lines with their indents, a
// highlight over the row under the mouse, an optional scroll bar kept in
// step, and on a click a line folds or fires its own click.
class TGy_TreeList : public TFq_Component {
 public:
  explicit TGy_TreeList(TFq_GrBasic* Parent = nullptr);
  ~TGy_TreeList() override;

  std::unique_ptr<TGy_TreeLine> Root;
  int32_t TopIndex = 1;     // number of the first line shown, from 1
  uint8_t VisibleRows = 0;  // rows one page shows
  int32_t HoverNumber = 0;  // number of the line under the mouse, 0 none
  uint8_t HoverRow = 0;     // row under the mouse from 1, 0 none
  int32_t LineHeight = 0;
  int32_t LineWidth = 0;
  int32_t Spacing = 0;
  TFq_ScrollButton* ScrollBar = nullptr;  // not owned
  int32_t HoverPicture = -1;              // -1: a blend in HoverColor instead
  uint32_t HoverColor = 0xF0CAA6;
  bool ShowHover = true;

  void SetLayout(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight, int32_t ALineHeight,
                 int32_t ASpacing);
  void AttachScrollBar(TFq_ScrollButton* Bar);
  void SetHoverPicture(const std::string& Name, int32_t Unused);
  // Level 1 appends a top line (A: its place); level 2 a child of top line
  // A (B its place); level 3 a child of child B of top line A (C its place).
  // The new line's number, 0 when nothing was added.
  int32_t AddLine(const TLineItem& Data, uint8_t Level, int32_t A, int32_t B, int32_t C);
  // Empties the tree and scrolls to the top; false when that failed.
  bool Rebuild();
  // Every top line, shown or not, with the lines under the expanded ones.
  int32_t VisibleCount() const;
  // The line drawn as the Number-th line (from 1), or none. A pure look-up.
  TGy_TreeLine* LineAt(int32_t Number) const;
  // The line under the mouse, or none.
  TGy_TreeLine* HoverLine() const;

  virtual void PageUp();
  virtual void PageDown();
  virtual void ScrollUp();
  virtual void ScrollDown();
  virtual void ScrollToTop();
  virtual void ScrollToEnd();

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Click() override;

 private:
  int32_t RowStep() const { return LineHeight + Spacing; }
  void SetRootOrigin();
  void DrawLines();
  void TellBarPosition();
  // Calls Visit(Line, Number, X) for each line in the order they are
  // drawn, X the sum of the indents; stops when Visit answers true.
  template <typename F>
  void WalkShown(F&& Visit) const;
};

// The city's building lists: a tree list that shows no pop-up of its own
// (the pop-ups stay as they are over it) and knows which list it is.
class TStructTreeList : public TGy_TreeList {
 public:
  explicit TStructTreeList(TFq_GrBasic* Parent = nullptr) : TGy_TreeList(Parent) {
    ClassTag = "TStructTreeList";
    PopupRole = TPopupRole::StructTreeList;
  }
  // Which of the city windows' building lists this is, set by its window.
  uint8_t ListKind = 0;
};
