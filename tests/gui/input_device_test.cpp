// The input router: presses, releases, the event order, focus, wheel, keys
// and the map objects of other subsystems.
#include <string>
#include <vector>

#include "gui/base/gui_links.h"
#include "gui/components/component.h"
#include "tests/gui/gui_fixture.h"

namespace {

using InputTest = GuiTest;

// A control that logs the operations the router calls and its hooks.
struct Recorder : TFq_Image {
  // The log is held by reference and may be shared: several recorders can write to one list, which
  // must outlive every call to them. Tag 7 is what the Tag hooks receive, so a correct call shows
  // as "OnLeftDownTag 7".
  explicit Recorder(TFq_GrBasic* parent, std::vector<std::string>& log)
      : TFq_Image(parent), log_(log) {
    Tag = 7;
    OnLeftDown = [this] { log_.push_back("OnLeftDown"); };
    OnLeftDownTag = [this](int32_t t) { log_.push_back("OnLeftDownTag " + std::to_string(t)); };
    OnLeftUp = [this] { log_.push_back("OnLeftUp"); };
    OnLeftUpTag = [this](int32_t t) { log_.push_back("OnLeftUpTag " + std::to_string(t)); };
    OnDblClickTag = [this](int32_t t) { log_.push_back("OnDblClickTag " + std::to_string(t)); };
  }
  // Logs before calling the base, which runs the hooks, so the operation's name stands ahead of
  // its hooks in the list: LeftButtonDown, OnLeftDown, OnLeftDownTag 7.
  void LeftButtonDown(TShiftState s, int32_t x, int32_t y) override {
    log_.push_back("LeftButtonDown");
    TFq_Image::LeftButtonDown(s, x, y);
  }
  void LeftButtonUp(TShiftState s, int32_t x, int32_t y) override {
    log_.push_back("LeftButtonUp");
    TFq_Image::LeftButtonUp(s, x, y);
  }
  // Does not call the base, so a click leaves this one entry and nothing of the base's own click
  // handling runs.
  void Click() override { log_.push_back("Click"); }
  void DblClick() override {
    log_.push_back("DblClick");
    TFq_Image::DblClick();
  }
  void MouseMove(TShiftState, int32_t x, int32_t y) override {
    log_.push_back("MouseMove " + std::to_string(x) + "," + std::to_string(y));
  }
  void KeyDown(uint16_t& key, TShiftState) override {
    log_.push_back("KeyDown " + std::to_string(key));
    key = 0;  // taken
  }
  void KeyUp(uint16_t& key, TShiftState) override {
    log_.push_back("KeyUp " + std::to_string(key));
  }
  void KeyChar(uint16_t c) override { log_.push_back("KeyChar " + std::to_string(c)); }
  std::vector<std::string>& log_;
};

TEST_F(InputTest, APressClickReleaseAndDoubleClickArriveInTheWindowsOrder) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 200, 200);
  std::vector<std::string> log;
  auto* control = new Recorder(window, log);
  control->SetPosition(10, 10);
  control->SetSize(50, 50);
  control->ClickSound = 255;
  // The platform delivers down, click, up, then for a double click down,
  // double click, up.
  MoveMouse(20, 20);
  Frame();
  log.clear();
  EXPECT_TRUE(device_.InputMouseDown(mbLeft, 0, 20, 20));
  device_.InputClick();
  device_.InputMouseUp(mbLeft, 0, 20, 20);
  EXPECT_TRUE(device_.InputMouseDown(mbLeft, 0, 20, 20));
  device_.InputDblClick();
  device_.InputMouseUp(mbLeft, 0, 20, 20);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "LeftButtonDown", "OnLeftDown", "OnLeftDownTag 7", "Click", "LeftButtonUp",
                     "OnLeftUp", "OnLeftUpTag 7", "LeftButtonDown", "OnLeftDown", "OnLeftDownTag 7",
                     "DblClick", "OnDblClickTag 7", "LeftButtonUp", "OnLeftUp", "OnLeftUpTag 7"}));
  EXPECT_TRUE(sounds_.empty());
}

TEST_F(InputTest, APressOnNothingAnswersFalseAndTakesTheFocusAway) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 100, 100);
  window->Movable = false;  // a pressed window would follow the mouse
  EXPECT_TRUE(PressAt(50, 50));
  EXPECT_EQ(device_.FFocusedObject, window);
  for (const TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
    // The focus is given back in each round, since the previous press took it away; without this
    // the null check would hold for the later buttons whatever they did.
    device_.FFocusedObject = window;
    EXPECT_FALSE(PressAt(300, 300, button)) << int(button);
    EXPECT_EQ(device_.FFocusedObject, nullptr);
  }
  // The middle button over a control focuses it and still leaves the press
  // to the world.
  EXPECT_FALSE(PressAt(50, 50, mbMiddle));
  EXPECT_EQ(device_.FFocusedObject, window);
  EXPECT_TRUE(PressAt(50, 50, mbRight));
}

TEST_F(InputTest, TheWheelKeysAndCharactersGoToTheFocusedControl) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 200, 200);
  std::vector<std::string> log;
  auto* focused = new Recorder(window, log);
  focused->SetPosition(0, 0);
  focused->SetSize(50, 50);
  auto* hovered = new TFq_Image(window);
  hovered->SetPosition(100, 100);
  hovered->SetSize(50, 50);
  int focusedWheel = 0, hoveredWheel = 0;
  focused->OnWheelDown = focused->OnWheelUp = [&] { ++focusedWheel; };
  hovered->OnWheelDown = hovered->OnWheelUp = [&] { ++hoveredWheel; };
  // The press gives the first control the focus; the later move and frame change only the stop
  // object, so focus and hover then point at different controls.
  PressAt(10, 10);
  MoveMouse(120, 120);
  Frame();
  EXPECT_EQ(device_.FStopObject, hovered);
  bool handled = false;
  device_.InputWheelDown(0, {120, 120}, handled);
  device_.InputWheelUp(0, {120, 120}, handled);
  EXPECT_EQ(focusedWheel, 2);
  EXPECT_EQ(hoveredWheel, 0);

  log.clear();
  uint16_t key = 13;
  device_.InputKeyDown(key, 0);
  EXPECT_EQ(key, 0);  // the control's change reaches the caller
  key = 27;
  device_.InputKeyUp(key, 0);
  device_.InputKeyChar('a');
  EXPECT_EQ(log, (std::vector<std::string>{"KeyDown 13", "KeyUp 27", "KeyChar 97"}));
  // A control that takes no characters drops them; no focus, nothing at all.
  device_.FFocusedObject = hovered;
  device_.InputKeyChar('b');
  device_.FFocusedObject = nullptr;
  device_.InputKeyChar('c');
  device_.InputKeyDown(key, 0);
  device_.InputWheelDown(0, {0, 0}, handled);
  // Still the three entries from above, so neither the last characters nor the last key press
  // reached the recorder.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(InputTest, MovesGoToTheObjectUnderTheMouseAndTheGrabbedDragItem) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 100, 100);
  std::vector<std::string> log;
  auto* control = new Recorder(window, log);
  control->SetSize(50, 50);
  Recorder dragItem(nullptr, log);
  // Cleared so that a release leaves just "LeftButtonUp" and "drop" for this item, which sets it
  // apart from the control's entries.
  dragItem.OnLeftUp = nullptr;
  dragItem.OnLeftUpTag = [&](int32_t) { log.push_back("drop"); };
  dragItem.ObjectRole = TObjectRole::DragItem;
  device_.DragObject = &dragItem;
  MoveMouse(10, 10);
  Frame();
  MoveMouse(20, 30);  // the stop object is the one the last frame found
  // One entry, not two: the first move came before any frame had found the control, and a drag
  // item that is not grabbed gets no moves.
  EXPECT_EQ(log, std::vector<std::string>{"MouseMove 20,30"});
  dragItem.Grabbed = true;
  log.clear();
  MoveMouse(70, 80);  // the grabbed drag item first
  // (70, 80) lies outside the 50 x 50 control, yet the control still gets the move because no
  // frame has been drawn since it was found. One entry is the drag item's, the other the
  // control's.
  EXPECT_EQ(log, (std::vector<std::string>{"MouseMove 70,80", "MouseMove 70,80"}));
  EXPECT_EQ(device_.GetMousePos(), (TPoint{70, 80}));
  // The drop goes to the dragged object before the release.
  dragItem.Grabbed = false;
  MoveMouse(10, 10);
  Frame();
  log.clear();
  device_.InputMouseUp(mbLeft, 0, 10, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"LeftButtonUp", "drop", "LeftButtonUp", "OnLeftUp",
                                           "OnLeftUpTag 7"}));
}

TEST_F(InputTest, ObjectsOfTheMapGetThePressesTheirRolesAllow) {
  const struct {
    TObjectRole role;
    // Whether the object's own OnLeftDown runs; the press itself counts as taken for all six
    // roles.
    bool leftPress;
  } cases[] = {
      {TObjectRole::Plain, false},     {TObjectRole::GroundItem, false},
      {TObjectRole::VendorItem, true}, {TObjectRole::HousePiece, true},
      {TObjectRole::Furniture, true},  {TObjectRole::CityBuilding, true},
  };
  for (const auto& c : cases) {
    TFq_GrBasic object;
    object.SetSize(40, 40);
    object.ObjectRole = c.role;
    int presses = 0;
    object.OnLeftDown = [&] { ++presses; };
    MoveMouse(10, 10);
    // Each round's object dies at the end of its round, so the stop object has to be found afresh
    // by painting; no window manager is involved.
    device_.ClearStopObject();
    object.PaintTree(device_);  // drawn by its owner with the scene
    EXPECT_EQ(device_.FStopObject, &object);
    EXPECT_TRUE(device_.InputMouseDown(mbLeft, 0, 10, 10));
    EXPECT_EQ(presses, c.leftPress ? 1 : 0) << int(c.role);
  }
}

TEST_F(InputTest, RightButtonRulesOfGroundItemsAndHousePieces) {
  uint8_t mode = 2;
  std::vector<std::string> calls;
  // The links are global and these hooks capture locals by reference, so they are usable only
  // while the test body runs; TearDown clears them with ResetGuiLinks.
  TGuiLinks& s = GuiLinks();
  s.DecorationMode = [&] { return mode; };
  // Up to the check for 3 this hook is the only writer of mode, so that value proves the router
  // called it; the call leaves no entry in the list.
  s.SetDecorationMode = [&](uint8_t m) { mode = m; };
  s.RightPressPiece = [&](TFq_GrBasic&, TShiftState, int32_t, int32_t) {
    calls.push_back("RightPressPiece");
  };
  s.CloseAdornWindow = [&] { calls.push_back("CloseAdornWindow"); };
  s.GroundItemRightClick = [&](TFq_GrBasic&) { calls.push_back("GroundItemRightClick"); };
  std::vector<TFq_GrBasic*> popupSaw;
  s.PressSeenByPlayerPopup = [&](TFq_GrBasic* stop) { popupSaw.push_back(stop); };

  TFq_GrBasic piece;
  piece.SetSize(40, 40);
  piece.ObjectRole = TObjectRole::HousePiece;
  piece.OnLeftDown = [&] { calls.push_back("piece OnLeftDown"); };
  piece.OnRightDown = [&] { calls.push_back("piece OnRightDown"); };
  piece.OnRightUp = [&] { calls.push_back("piece OnRightUp"); };
  // Stands in for a drawn scene: painting the object makes it the stop object under the mouse,
  // which the next press goes to.
  const auto over = [&](TFq_GrBasic& object) {
    device_.ClearStopObject();
    object.PaintTree(device_);
  };
  MoveMouse(10, 10);
  over(piece);
  EXPECT_TRUE(device_.InputMouseDown(mbRight, 0, 10, 10));
  device_.InputMouseUp(mbRight, 0, 10, 10);
  EXPECT_EQ(mode, 3);
  // A full right click in mode 2: after the piece's own right release, its left-press hook runs
  // too and the adorn window is closed.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"piece OnRightDown", "RightPressPiece", "piece OnRightUp",
                                      "piece OnLeftDown", "CloseAdornWindow"}));
  // Mode 0: the piece gets its own hooks only.
  calls.clear();
  // Setting the variable is enough, because the router asks for the mode through the
  // DecorationMode hook.
  mode = 0;
  device_.InputMouseDown(mbRight, 0, 10, 10);
  device_.InputMouseUp(mbRight, 0, 10, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"piece OnRightDown", "piece OnRightUp"}));

  calls.clear();
  TFq_GrBasic item;
  item.SetSize(40, 40);
  item.ObjectRole = TObjectRole::GroundItem;
  over(item);
  EXPECT_TRUE(device_.InputMouseDown(mbRight, 0, 10, 10));
  EXPECT_EQ(calls, std::vector<std::string>{"GroundItemRightClick"});
  // Three right presses were made, two on the piece and one on the item; the two releases add
  // nothing.
  EXPECT_EQ(popupSaw, (std::vector<TFq_GrBasic*>{&piece, &piece, &item}));
}

TEST_F(InputTest, AFreedObjectIsForgottenByTheRouter) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 100, 100);
  auto* control = new TFq_Image(window);
  control->SetSize(50, 50);
  PressAt(10, 10);
  // The press set the focus and the stop object; this sets the drag object as well, so all three
  // pointers checked below name the control.
  device_.DragObject = control;
  EXPECT_EQ(device_.FFocusedObject, control);
  EXPECT_EQ(device_.FStopObject, control);
  delete control;
  EXPECT_EQ(device_.FFocusedObject, nullptr);
  EXPECT_EQ(device_.FStopObject, nullptr);
  EXPECT_EQ(device_.DragObject, nullptr);
  uint16_t key = 1;
  // With a stale pointer these calls would go to the deleted control; they must run with no object
  // at all.
  device_.InputKeyDown(key, 0);
  device_.InputMouseUp(mbLeft, 0, 10, 10);
}

}  // namespace
