// The building tree window.
#include "features/city/windows/blue_print_form.h"

#include <algorithm>
#include <exception>
#include <string>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/table_file.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/picture_in_cell.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

TBluePrintForm* BluePrintForm = nullptr;

namespace {

// Also gives -1 without PicDB, so a result of 0 or more tells the callers that PicDB exists.
int32_t BluePrintPicture(const char* Name) {
  return PicDB ? PicDB->IndexOfName(Name) : -1;
}

// Left and top edges count as inside, right and bottom do not, so boxes that touch never both
// claim a pixel.
bool BluePrintInBox(int32_t X, int32_t Y, int32_t Left, int32_t Top, int32_t Width,
                    int32_t Height) {
  return X >= Left && X < Left + Width && Y >= Top && Y < Top + Height;
}

}  // namespace

// The table is built on the first call and shared by all later ones. Entry 0 is a filler, so index
// 0 can mean no node. Positions are in pixels of the large tree picture.
const std::array<TBluePrintForm::TNode, TBluePrintForm::kNodes + 1>& TBluePrintForm::NodeTable() {
  static const std::array<TNode, kNodes + 1> nodes = {{
      {0, 0, 0},       {4, 274, 99},    {144, 173, 103}, {144, 234, 101}, {144, 310, 100},
      {144, 370, 102}, {287, 155, 140}, {287, 191, 146}, {287, 244, 106}, {287, 295, 104},
      {287, 357, 107}, {287, 422, 105}, {445, 45, 113},  {445, 104, 117}, {445, 163, 120},
      {445, 222, 134}, {445, 281, 130}, {445, 364, 108}, {445, 399, 110}, {445, 434, 111},
      {445, 469, 122}, {445, 504, 109}, {445, 610, 139}, {445, 645, 138}, {586, 10, 114},
      {586, 45, 116},  {586, 80, 115},  {586, 115, 131}, {586, 150, 132}, {586, 185, 144},
      {586, 222, 137}, {586, 257, 141}, {586, 292, 142}, {586, 327, 145}, {586, 364, 123},
      {586, 399, 135}, {586, 434, 136}, {586, 469, 124}, {586, 504, 125}, {586, 539, 126},
      {586, 610, 128}, {586, 645, 127}, {287, 119, 147}, {586, 575, 148},
  }};
  return nodes;
}

TBluePrintForm::TBluePrintForm() {
  ClassTag = "TBluePrintForm";
  SetPicture("Form_BluePrint", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", 556, 23, 17, 17);
  CloseButton = NewPictureButton(this, "Btn_Close_1", 250, 410, 88, 25);
  // Both buttons only hide the window; the object stays alive and keeps its view position.
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { Hide(); };
  }
}

TBluePrintForm::~TBluePrintForm() {
  // Cleared only when it points to this window, so destroying another instance does not lose the
  // current one.
  if (BluePrintForm == this) BluePrintForm = nullptr;
}

// Paint gets no input device, so the mouse position is stored here first, for HitNode to use.
void TBluePrintForm::PaintTree(TFq_HInputDevice& Device) {
  MouseX_ = Device.MouseX;
  MouseY_ = Device.MouseY;
  TFq_FixedForm::PaintTree(Device);
}

// The order matters: the tree picture goes down before the highlight that HitNode draws over it,
// and LayoutNodes must place the rectangles for the current view before HitNode tests them.
void TBluePrintForm::Paint() {
  const TPoint w = AbsolutePos();
  ViewFrame = TRect{ViewCentre.X - 40, ViewCentre.Y - 40, ViewCentre.X + 40, ViewCentre.Y + 48};
  TFq_FixedForm::Paint();
  if (PicDB) {
    const int32_t overview = BluePrintPicture("Icon_BuildTree_s");
    if (overview >= 0) PicDB->Draw(overview, w.X + kOverviewPos.X, w.Y + kOverviewPos.Y, true, 0);
  }
  DrawViewFrame();
  if (PicDB) {
    const int32_t tree = BluePrintPicture("Icon_BuildTree");
    // The tree is drawn at four times the overview's scale, so the view's corner is 4 x (centre -
    // 40). With the centre at 100 the frame starts at 60 in the overview and the source at 240 in
    // the tree.
    const int32_t sx = ViewCentre.X * 4 - 160, sy = ViewCentre.Y * 4 - 160;
    if (tree >= 0)
      PicDB->DrawRect(tree, w.X + kViewPos.X, w.Y + kViewPos.Y,
                      TRect{sx, sy, sx + kViewWidth, sy + kViewHeight}, true, 0);
  }
  LayoutNodes();
  LitNode = HitNode();
  if (LitNode != 0) ShowNodeInfo(LitNode);
}

// Draws the outline of the visible part on the overview. A failure here is swallowed so that the
// rest of the window still gets painted.
void TBluePrintForm::DrawViewFrame() {
  try {
    const TPoint w = AbsolutePos();
    const int32_t ox = w.X + kOverviewPos.X, oy = w.Y + kOverviewPos.Y;
    // The frame reaches 48 below its centre but MoveViewTo only keeps 40 free, so at the lowest
    // position 8 rows stick out and are cut off here.
    const int32_t left = std::max(ViewFrame.Left, 0), top = std::max(ViewFrame.Top, 0);
    const int32_t right = std::min(ViewFrame.Right, kOverviewWidth);
    const int32_t bottom = std::min(ViewFrame.Bottom, kOverviewHeight);
    if (right <= left || bottom <= top) return;
    // The outline's right and bottom lines are the last pixels inside.
    TRect r{ox + left, oy + top, ox + right - 1, oy + bottom - 1};
    FrameRect16(ScreenWidth, ScreenHeight, FrameBuffer, r, 255, 1);
  } catch (const std::exception&) {
  }
}

void TBluePrintForm::LayoutNodes() {
  const TPoint w = AbsolutePos();
  // Takes away the same scroll offset that Paint uses for the tree's source, so nodes move with
  // the picture. With the centre at 100, a node at X 300 lands 300 - 240 - 2 = 58 pixels right of
  // the view's left edge.
  const int32_t bx = w.X + kViewPos.X - 4 * (ViewCentre.X - 40) - 2;
  const int32_t by = w.Y + kViewPos.Y - 4 * (ViewCentre.Y - 40) - 8;
  const auto& nodes = NodeTable();
  for (int32_t i = 1; i <= kNodes; ++i)
    NodeRects[i] = TRect{bx + nodes[i].X, by + nodes[i].Y, bx + nodes[i].X + kNodeWidth,
                         by + nodes[i].Y + kNodeHeight};
}

// Finds the node under the mouse and also draws its highlight, so it belongs in the paint pass.
// The first match in table order wins.
int32_t TBluePrintForm::HitNode() {
  const TPoint w = AbsolutePos();
  const int32_t vx = w.X + kViewPos.X, vy = w.Y + kViewPos.Y;
  // Nodes scrolled out of the view still have rectangles, which may lie under other parts of the
  // window; this keeps them from being hit.
  if (!BluePrintInBox(MouseX_, MouseY_, vx, vy, kViewWidth, kViewHeight)) return 0;
  for (int32_t i = 1; i <= kNodes; ++i) {
    const TRect& r = NodeRects[i];
    if (!BluePrintInBox(MouseX_, MouseY_, r.Left, r.Top, kNodeWidth, kNodeHeight)) continue;
    const int32_t lit = BluePrintPicture("Icon_AlphaHexagon-1");
    if (lit >= 0) {
      // Only the part inside the tree view.
      const int32_t left = std::max(r.Left, vx), top = std::max(r.Top, vy);
      const int32_t right = std::min(r.Right, vx + kViewWidth);
      const int32_t bottom = std::min(r.Bottom, vy + kViewHeight);
      // The source rectangle is the clipped area relative to the node's corner: a node that starts
      // 10 pixels left of the view is drawn from column 10 of the highlight.
      if (right > left && bottom > top)
        PicDB->DrawRect(lit, left, top,
                        TRect{left - r.Left, top - r.Top, right - r.Left, bottom - r.Top}, true, 0);
    }
    return i;
  }
  return 0;
}

// The text needs BuildingTable and the picture needs StructManage; either part is shown without
// the other.
void TBluePrintForm::ShowNodeInfo(int32_t Node) {
  if (Node < 1 || Node > kNodes) return;
  const uint16_t kind = NodeTable()[Node].Kind;
  const TPoint w = AbsolutePos();
  if (BuildingTable) {
    TFBuilding::TBuildingRecord rec{};
    BuildingTable->GetRecord(kind, rec);
    const tables::RecordView r{rec.data(), uint16_t(rec.size())};
    namespace bf = tables::building_field;
    Tju_Chinese::DrawText(w.X + 356, w.Y + 312, 0, 0xFFFFFF, 0, 200, 18,
                          r.Str(bf::Description, bf::DescriptionCapacity));
  }
  if (StructManage) {
    TRect source, dest;
    // Shows the building at level 1 with variant 0, fitted into a 50 x 50 box; a negative result
    // means there is no picture.
    const int32_t picture = StructManage->FitStructPicture(kind, 1, 50, 50, 0, source, dest);
    if (picture >= 0) DrawPictureInCell(picture, w.X + 342, w.Y + 216, 1, source, dest);
  }
}

bool TBluePrintForm::OverOverview(int32_t X, int32_t Y) const {
  const TPoint w = AbsolutePos();
  return BluePrintInBox(X, Y, w.X + kOverviewPos.X, w.Y + kOverviewPos.Y, kOverviewWidth,
                        kOverviewHeight);
}

// Centres the view on a point of the overview, given in screen coordinates. The change shows at
// the next Paint. The clamp keeps the centre 40 from every edge: a press 10 pixels from the left
// gives 40, so the tree is drawn from its column 0. The overview must be at least 80 wide and high
// for the clamp's limits to be in order.
void TBluePrintForm::MoveViewTo(int32_t X, int32_t Y) {
  const TPoint w = AbsolutePos();
  ViewCentre.X = std::clamp(X - (w.X + kOverviewPos.X), 40, kOverviewWidth - 40);
  ViewCentre.Y = std::clamp(Y - (w.Y + kOverviewPos.Y), 40, kOverviewHeight - 40);
}

// A press on the overview jumps there and starts a drag; it is not passed on to the base form.
void TBluePrintForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (!OverOverview(X, Y)) return TFq_FixedForm::LeftButtonDown(Shift, X, Y);
  Dragging = true;
  MoveViewTo(X, Y);
}

void TBluePrintForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  if (!OverOverview(X, Y)) return TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  Dragging = false;
  MoveViewTo(X, Y);
}

void TBluePrintForm::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (OverOverview(X, Y) && Dragging) return MoveViewTo(X, Y);
  // Leaving the overview ends the drag, so coming back with the button still held does not move
  // the view until a new press.
  Dragging = false;
  TFq_FixedForm::MouseMove(Shift, X, Y);
}

void RegisterWindowClasses_bluePrint(registration::WindowRegistry& Factories) {
  // The name is the same text the constructor puts in ClassTag; keep the two equal when renaming.
  Factories.AddWindow("TBluePrintForm",
                      registration::WindowClass<TBluePrintForm>("features/city", {&BluePrintForm}));
}
