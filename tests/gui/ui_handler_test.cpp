// The window manager: order and activation, the two drawing passes, Esc,
// pop-ups and the cursor, registration.
#include <memory>
#include <stdexcept>

#include "gui/base/gui_links.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/components/component.h"
#include "gui/components/panel.h"
#include "platform/display_globals.h"
#include "tests/gui/gui_fixture.h"

namespace {

constexpr fixtures::Rgb kHandlerRed{0xF8, 0, 0};
constexpr fixtures::Rgb kHandlerGreen{0, 0xFC, 0};
constexpr fixtures::Rgb kBlue{0, 0, 0xF8};

class UIHandlerTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    AddSolid("Red", 100, 100, kHandlerRed);
    AddSolid("Green", 100, 100, kHandlerGreen);
    AddSolid("Blue", 30, 60, kBlue);  // a one-colour panel skin, three looks
  }
  // A stay-on-top panel drawn from the blue skin, registered and shown.
  TFq_panel* NewTopPanel(int32_t left, int32_t top) {
    auto* panel = new TFq_panel();
    panel->SetPicture("Blue", left, top, 50, 50, true, 0, 0, 30, 20);
    panel->StayOnTop = true;
    handler_->AddWindow(panel);
    return panel;
  }
  using Order = std::vector<TFq_Component*>;
};

TEST_F(UIHandlerTest, HidingTheTopWindowActivatesTheHighestVisibleOneBelow) {
  TFq_FixedForm* a = NewWindow("", 0, 0, 10, 10);
  TFq_FixedForm* b = NewWindow("", 0, 0, 10, 10);
  TFq_FixedForm* c = NewWindow("", 0, 0, 10, 10);
  TFq_FixedForm* d = NewWindow("", 0, 0, 10, 10);
  EXPECT_EQ(handler_->Windows, (Order{a, b, c, d}));
  EXPECT_EQ(handler_->AllWindows, (Order{a, b, c, d}));
  b->Hide();  // not on top: nothing moves
  EXPECT_EQ(handler_->Windows, (Order{a, b, c, d}));
  EXPECT_EQ(handler_->ActiveWindow, d);
  d->Hide();
  EXPECT_EQ(handler_->Windows, (Order{a, b, d, c}));
  EXPECT_EQ(handler_->ActiveWindow, c);
  c->Hide();  // passes over the hidden d and b
  EXPECT_EQ(handler_->Windows, (Order{b, d, c, a}));
  EXPECT_EQ(handler_->ActiveWindow, a);
  a->Hide();  // none visible below: nothing changes
  EXPECT_EQ(handler_->Windows, (Order{b, d, c, a}));
  EXPECT_EQ(handler_->ActiveWindow, a);
  EXPECT_EQ(handler_->AllWindows, (Order{a, b, c, d}));
}

TEST_F(UIHandlerTest, TheHigherWindowWinsAndAStayOnTopPanelWinsOverBoth) {
  TFq_panel* panel = NewTopPanel(140, 140);  // registered first, at the bottom
  TFq_FixedForm* lower = NewWindow("Red", 100, 100, 100, 100);
  TFq_FixedForm* upper = NewWindow("Green", 150, 100, 100, 100);
  MoveMouse(170, 120);
  Frame();
  EXPECT_EQ(device_.FStopObject, upper);
  EXPECT_EQ(Fb(170, 120), To565(kHandlerGreen));
  EXPECT_EQ(Fb(120, 120), To565(kHandlerRed));
  MoveMouse(170, 170);
  Frame();
  EXPECT_EQ(device_.FStopObject, panel);
  EXPECT_EQ(Fb(170, 170), To565(kBlue));
  lower->Show();  // activation puts it above the other window, not above the panel
  Frame();
  EXPECT_EQ(device_.FStopObject, panel);
  EXPECT_EQ(Fb(170, 120), To565(kHandlerRed));
}

TEST_F(UIHandlerTest, OnlyMarkedDrawsAndHitTestsMarkedWindowsAndStillTheStayOnTopOnes) {
  TFq_FixedForm* plain = NewWindow("Red", 0, 0, 100, 100);
  TFq_FixedForm* marked = NewWindow("Green", 200, 0, 100, 100);
  marked->ShowWhenRestricted = true;
  TFq_FixedForm* onTop = NewWindow("Red", 400, 0, 100, 100);
  onTop->StayOnTop = true;
  NewTopPanel(600, 0);
  handler_->SetOnlyMarked(true);
  MoveMouse(50, 50);
  Frame();
  EXPECT_EQ(device_.FStopObject, nullptr);
  EXPECT_EQ(Fb(50, 50), 0);
  EXPECT_EQ(Fb(250, 50), To565(kHandlerGreen));
  EXPECT_EQ(Fb(450, 50), To565(kHandlerRed));
  EXPECT_EQ(Fb(625, 25), To565(kBlue));
  handler_->SetOnlyMarked(false);
  Frame();
  EXPECT_EQ(device_.FStopObject, plain);
  EXPECT_EQ(Fb(50, 50), To565(kHandlerRed));
}

TEST_F(UIHandlerTest, AStayOnTopFixedWindowIsDrawnAgainAboveLaterWindows) {
  TFq_FixedForm* onTop = NewWindow("Red", 100, 100, 100, 100);
  onTop->StayOnTop = true;
  NewWindow("Green", 150, 150, 100, 100);
  MoveMouse(160, 160);
  Frame();
  EXPECT_EQ(Fb(160, 160), To565(kHandlerRed));
  EXPECT_EQ(device_.FStopObject, onTop);
}

// A window opened while a press is handled, by the pressed control's own
// hook or by the double click just before the second press of it, stays
// above the window the press landed in; a later press there raises that
// window again.
TEST_F(UIHandlerTest, AWindowOpenedByAPressStaysAboveThePressedWindow) {
  TFq_FixedForm* bag = NewWindow("Red", 100, 100, 100, 100);
  TFq_FixedForm* opened = NewWindow("Green", 150, 100, 100, 100, false);
  TFq_Image icon(bag);
  icon.SetPosition(10, 10);
  icon.SetSize(20, 20);
  struct Case {
    const char* Name;
    bool ByDoubleClick;  // else by the press hook
    TMouseButton Button;
  };
  for (const Case& c :
       {Case{"left press hook", false, mbLeft}, Case{"right press hook", false, mbRight},
        Case{"double click", true, mbLeft}}) {
    SCOPED_TRACE(c.Name);
    opened->Hide();
    icon.OnLeftDown = nullptr;
    icon.OnRightDown = nullptr;
    icon.OnDblClickTag = nullptr;
    const auto open = [&] { opened->Show(); };
    if (c.ByDoubleClick) {
      icon.OnDblClickTag = [&](int32_t) { open(); };
    } else if (c.Button == mbLeft) {
      icon.OnLeftDown = open;
    } else {
      icon.OnRightDown = open;
    }
    ASSERT_TRUE(PressAt(110, 110, c.Button));
    device_.InputMouseUp(c.Button, 0, 110, 110);
    if (c.ByDoubleClick) {
      device_.InputDblClick();
      ASSERT_TRUE(device_.InputMouseDown(mbLeft, ssLeft | ssDouble, 110, 110));
      device_.InputMouseUp(mbLeft, 0, 110, 110);
    }
    MoveMouse(160, 160);
    Frame();
    EXPECT_EQ(handler_->Windows.back(), opened);
    EXPECT_EQ(Fb(160, 160), To565(kHandlerGreen));
  }
  icon.OnLeftDown = nullptr;
  icon.OnRightDown = nullptr;
  icon.OnDblClickTag = nullptr;
  ASSERT_TRUE(PressAt(110, 110));  // a press of its own raises the bag
  device_.InputMouseUp(mbLeft, 0, 110, 110);
  Frame();
  EXPECT_EQ(handler_->Windows.back(), bag);
  EXPECT_EQ(Fb(160, 160), To565(kHandlerRed));
}

// The pop-up beside the thing under the mouse draws above every window,
// the stay-on-top ones too, is never what the mouse is over, is passed over
// by Esc, and goes in the same frame in which the mouse leaves its icon.
TEST_F(UIHandlerTest, APopupDrawsAboveEveryWindowAndFollowsThisFramesMouse) {
  TFq_FixedForm* bag = NewWindow("Red", 100, 100, 100, 100);
  TFq_Image icon(bag);
  icon.SetPosition(10, 10);
  icon.SetSize(20, 20);
  icon.PopupRole = TPopupRole::ItemIcon;
  TFq_FixedForm* tip = NewWindow("Blue", 120, 120, 30, 60, false);
  tip->TipWindow = true;
  TFq_FixedForm* onTop = NewWindow("Green", 140, 100, 100, 100);
  onTop->StayOnTop = true;
  GuiLinks().Popups[size_t(TPopupRole::ItemIcon)] = [&](TFq_GrBasic&, TFq_HInputDevice&) {
    tip->Show();
    return true;
  };
  GuiLinks().HidePopups = [&] { tip->Hide(); };
  ASSERT_TRUE(PressAt(115, 115));  // the bag comes to the top
  device_.InputMouseUp(mbLeft, 0, 115, 115);
  Frame();
  EXPECT_EQ(Fb(125, 125), To565(kBlue));
  EXPECT_EQ(Fb(145, 125), To565(kBlue));  // over the stay-on-top window
  EXPECT_EQ(device_.FStopObject, &icon);
  EXPECT_EQ(handler_->CloseTopmost(), bag);
  EXPECT_TRUE(tip->Visible);
  bag->Show();
  // A window opened over the icon: the tip is gone from that frame on.
  TFq_FixedForm* dialog = NewWindow("Green", 100, 100, 60, 60);
  Frame();
  EXPECT_EQ(device_.FStopObject, dialog);
  EXPECT_FALSE(tip->Visible);
  EXPECT_EQ(Fb(125, 125), To565(kHandlerGreen));
}

// A notice (a message panel that is not stay-on-top) lies above the
// windows that were open when it came, even when they are pressed, and
// under the windows opened after it, also when those are pressed.
TEST_F(UIHandlerTest, ANoticeStaysAboveOlderWindowsAndUnderLaterOnes) {
  NewWindow("Red", 100, 100, 100, 100);  // open before the notice
  auto* notice = new TFq_ShortMsgPanel();
  notice->StayOnTop = false;
  notice->SetPicture("Blue", 120, 120, 30, 60, false, 0, 0, 0, 0);
  handler_->AddWindow(notice);
  notice->Show();
  ASSERT_TRUE(notice->Visible);
  ASSERT_TRUE(PressAt(110, 110));  // the older window pressed
  device_.InputMouseUp(mbLeft, 0, 110, 110);
  EXPECT_EQ(handler_->Windows.back(), notice);
  TFq_FixedForm* later = NewWindow("Green", 100, 100, 100, 100);
  EXPECT_EQ(handler_->Windows.back(), later);
  ASSERT_TRUE(PressAt(190, 190));  // the later window pressed
  device_.InputMouseUp(mbLeft, 0, 190, 190);
  EXPECT_EQ(handler_->Windows.back(), later);
  MoveMouse(0, 0);
  Frame();
  EXPECT_EQ(Fb(130, 130), To565(kHandlerGreen));
  notice->Hide();  // shown again it comes on top of all
  notice->Show();
  EXPECT_EQ(handler_->Windows.back(), notice);
}

// A card that gives way to the window it came from, while a notice it
// raised shows: the window takes the card's place, under the notice, and
// stays under it when pressed; a window opened later still goes above.
TEST_F(UIHandlerTest, AWindowTakingACardsPlaceStaysUnderTheCardsNotice) {
  TFq_FixedForm* social = NewWindow("Red", 100, 100, 100, 100);
  TFq_FixedForm* card = NewWindow("Green", 100, 100, 100, 100);
  social->Hide();
  auto* notice = new TFq_ShortMsgPanel();
  notice->StayOnTop = false;
  notice->SetPicture("Blue", 120, 120, 30, 60, false, 0, 0, 0, 0);
  handler_->AddWindow(notice);
  notice->Show();
  card->Hide();
  social->Show();
  ASSERT_EQ(handler_->Windows.back(), social);
  handler_->TakePlace(social, card);
  EXPECT_EQ(handler_->Windows.back(), notice);
  ASSERT_TRUE(PressAt(190, 190));
  device_.InputMouseUp(mbLeft, 0, 190, 190);
  EXPECT_EQ(handler_->Windows.back(), notice);
  TFq_FixedForm* later = NewWindow("Green", 100, 100, 100, 100);
  EXPECT_EQ(handler_->Windows.back(), later);
  // A window that was not the last one opened only moves: the notice stays
  // under the later window.
  handler_->TakePlace(social, card);
  EXPECT_EQ(handler_->Windows.back(), later);
}

// A window whose drawing fails.
struct FailingWindow : TFq_FixedForm {
  void Paint() override { throw std::runtime_error("broken window"); }
};

TEST_F(UIHandlerTest, AFailingWindowIsSkippedInTheFirstPass) {
  auto* broken = new FailingWindow();
  broken->SetPicture("Red", 0, 0, 100, 100, false, 0, 0, 0, 0);
  handler_->AddWindow(broken);
  broken->Show();
  NewWindow("Green", 200, 0, 100, 100);
  MoveMouse(250, 50);
  EXPECT_NO_THROW(Frame());
  EXPECT_EQ(Fb(250, 50), To565(kHandlerGreen));
}

TEST_F(UIHandlerTest, EscHidesTheTopmostClosableWindow) {
  const uint8_t memoryMode = MemoryMode;
  const struct {
    const char* name;
    std::vector<TEscRole> windows;  // bottom to top, all visible
    std::vector<bool> escClosable;  // empty: all closable
    uint8_t memoryMode;
    int hidden;  // index of the window hidden, -1 none
  } cases[] = {
      {"only the always-present bars",
       std::vector<TEscRole>(5, TEscRole::AlwaysPresent),
       {},
       FullMemory,
       -1},
      {"a window under the bars",
       {TEscRole::Normal, TEscRole::Normal, TEscRole::AlwaysPresent, TEscRole::AlwaysPresent},
       {},
       FullMemory,
       1},
      {"mini map on top", {TEscRole::Normal, TEscRole::BlocksEsc}, {}, FullMemory, -1},
      {"mini map, short memory", {TEscRole::Normal, TEscRole::BlocksEsc}, {}, ShortMemory, 1},
      {"top one not closable", {TEscRole::Normal, TEscRole::Normal}, {true, false}, FullMemory, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handler_->FreeWindows();
    sounds_.clear();
    MemoryMode = c.memoryMode;
    std::vector<TFq_FixedForm*> windows;
    for (size_t i = 0; i < c.windows.size(); ++i) {
      windows.push_back(NewWindow("", 0, 0, 10, 10));
      windows.back()->EscRole = c.windows[i];
      if (!c.escClosable.empty()) windows.back()->EscClosable = c.escClosable[i];
    }
    handler_->CloseTopmost();
    for (size_t i = 0; i < windows.size(); ++i)
      EXPECT_EQ(windows[i]->Visible, int(i) != c.hidden) << i;
    EXPECT_EQ(sounds_.size(), c.hidden >= 0 ? 1u : 0u);
    if (!sounds_.empty()) {
      EXPECT_EQ(sounds_[0].File, "sound\\wav0154.wav");
    }
  }
  // One window per press.
  handler_->FreeWindows();
  TFq_FixedForm* first = NewWindow("", 0, 0, 10, 10);
  TFq_FixedForm* second = NewWindow("", 0, 0, 10, 10);
  handler_->CloseTopmost();
  EXPECT_TRUE(first->Visible);
  EXPECT_FALSE(second->Visible);
  // A window that has its own way of closing on Esc gets it instead.
  struct EscCounting : TFq_FixedForm {
    int Escapes = 0;
    void CloseByEsc() override { ++Escapes; }
  };
  auto* own = new EscCounting;
  own->SetSize(10, 10);
  own->Show();
  handler_->AddWindow(own);
  EXPECT_EQ(handler_->CloseTopmost(), own);
  EXPECT_EQ(own->Escapes, 1);
  MemoryMode = memoryMode;
}

TEST_F(UIHandlerTest, PopupsAndCursorFollowTheObjectUnderTheMouse) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 200, 200);
  TFq_Image icon(window);
  icon.SetPosition(10, 10);
  icon.SetSize(20, 20);
  icon.PopupRole = TPopupRole::ItemIcon;
  int shown = 0, hidden = 0;
  bool takes = true;
  std::vector<TFq_GrBasic*> seen;
  std::vector<bool> overInterface;
  GuiLinks().Popups[size_t(TPopupRole::ItemIcon)] = [&](TFq_GrBasic& c, TFq_HInputDevice& d) {
    EXPECT_EQ(&c, &icon);
    EXPECT_EQ(&d, &device_);
    ++shown;
    return takes;
  };
  GuiLinks().HidePopups = [&] { ++hidden; };
  GuiLinks().StopObjectSeen = [&](TFq_GrBasic* stop) { seen.push_back(stop); };
  GuiLinks().SetMouseOverInterface = [&](bool over) { overInterface.push_back(over); };

  MoveMouse(15, 15);
  Frame();
  EXPECT_EQ((std::array{shown, hidden}), (std::array{1, 0}));
  EXPECT_TRUE(mouse_.UseHover);
  EXPECT_EQ(mouse_.HoverKind, 2);
  takes = false;  // the role's owner declines: the pop-ups go
  Frame();
  EXPECT_EQ((std::array{shown, hidden}), (std::array{2, 1}));
  MoveMouse(100, 100);  // the window's background
  Frame();
  EXPECT_EQ(hidden, 2);
  EXPECT_EQ(mouse_.HoverKind, 0);
  MoveMouse(300, 300);  // nothing
  Frame();
  EXPECT_EQ(hidden, 3);
  EXPECT_FALSE(mouse_.UseHover);
  EXPECT_EQ(seen, (std::vector<TFq_GrBasic*>{&icon, &icon, window, nullptr}));
  EXPECT_EQ(overInterface, (std::vector<bool>{true, true, true, false}));
}

TEST_F(UIHandlerTest, RegistrationEdgeCases) {
  TFq_FixedForm* a = NewWindow("", 0, 0, 10, 10);
  TFq_FixedForm* b = NewWindow("", 0, 0, 10, 10);
  // Registered twice, a window stands twice; activating it ends.
  handler_->AddWindow(a);
  EXPECT_EQ(handler_->Count, 3);
  EXPECT_EQ(handler_->Windows, (Order{a, b, a}));
  a->Show();
  EXPECT_EQ(handler_->Windows, (Order{b, a, a}));
  EXPECT_EQ(handler_->ActiveWindow, a);

  // MoveToIndex: to the bottom; an unregistered window or a wrong index is
  // left alone.
  handler_->MoveToIndex(a, 0);
  EXPECT_EQ(handler_->Windows, (Order{a, b, a}));
  handler_->MoveToIndex(b, 2);
  EXPECT_EQ(handler_->Windows, (Order{a, a, b}));
  TFq_FixedForm stranger;
  handler_->MoveToIndex(&stranger, 0);
  handler_->MoveToIndex(a, 3);
  handler_->MoveToIndex(a, -1);
  EXPECT_EQ(handler_->Windows, (Order{a, a, b}));
  handler_->ActivateWindow(&stranger, true);  // only remembered
  EXPECT_EQ(handler_->ActiveWindow, &stranger);
  EXPECT_EQ(handler_->Windows, (Order{a, a, b}));

  // Removing clears the router's references to the window itself only.
  auto* control = new TFq_Image(b);
  device_.FStopObject = b;
  device_.FFocusedObject = control;
  device_.DragObject = b;
  handler_->ActiveWindow = b;
  handler_->RemoveWindow(b);
  EXPECT_EQ(device_.FStopObject, nullptr);
  EXPECT_EQ(device_.DragObject, nullptr);
  EXPECT_EQ(device_.FFocusedObject, control);
  EXPECT_EQ(handler_->ActiveWindow, nullptr);
  EXPECT_EQ(b->Handler, nullptr);
  EXPECT_EQ(handler_->Windows, (Order{a, a}));
  EXPECT_EQ(handler_->AllWindows, (Order{a, a}));
  handler_->RemoveWindow(&stranger);
  EXPECT_EQ(handler_->Count, 2);
  // A registered window that is freed leaves the manager.
  auto* c = NewWindow("", 0, 0, 10, 10);
  delete c;
  EXPECT_EQ(handler_->Windows, (Order{a, a}));
  EXPECT_EQ(handler_->ActiveWindow, nullptr);
  handler_->ActivateWindow(a, true);
  delete b;                                    // not registered any more: the test frees it
  EXPECT_EQ(device_.FFocusedObject, nullptr);  // its control is forgotten by the router
  // The twice-registered window is freed once with the manager.
}

TEST_F(UIHandlerTest, SkinColourHideAllUpdateAndRestrictedMode) {
  struct Counting : TFq_FixedForm {
    int updates = 0;
    uint32_t colour = 0;
    void Update() override { ++updates; }
    void SetColor(uint32_t c) override {
      colour = c;
      TFq_FixedForm::SetColor(c);
    }
  };
  handler_->SetSkinColor(0x123456);
  auto* a = new Counting();
  handler_->AddWindow(a);
  EXPECT_EQ(a->colour, 0x123456u);
  handler_->SetSkinColor(0x654321);
  EXPECT_EQ(a->colour, 0x654321u);
  handler_->UpdateWindows();
  EXPECT_EQ(a->updates, 1);  // hidden windows tick too

  TFq_Image* field = new TFq_Image(a);
  a->Show();
  handler_->SetRestrictedMode(true);
  EXPECT_TRUE(handler_->Restricted);
  EXPECT_EQ(device_.FFocusedObject, field);
  EXPECT_EQ(device_.FStopObject, field);
  handler_->HideAll();
  EXPECT_FALSE(a->Visible);
  EXPECT_EQ(handler_->ActiveWindow, a);
}

TEST_F(UIHandlerTest, TheChatWindowPassDrawsEveryWindowAndTheHint) {
  NewWindow("Red", 0, 0, 100, 100)->SetHint("abc");
  handler_->SetOnlyMarked(true);  // not looked at here
  MoveMouse(50, 10);
  device_.ClearStopObject();
  handler_->DrawWindowsSimple();
  EXPECT_EQ(Fb(50, 50), To565(kHandlerRed));
  EXPECT_NE(device_.FStopObject, nullptr);
  // The hint bubble sits above the window (clamped down from the top).
  EXPECT_EQ(Fb(2, 24), 0x001F);
}

}  // namespace
