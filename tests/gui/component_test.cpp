// The component layer: click sounds, activation by pressing, the modal
// panel, keyboard focus choice and the manager link.
#include "gui/components/component.h"
#include "gui/boxes/short_msg_panel.h"
#include "tests/gui/gui_fixture.h"

namespace {

using ComponentTest = GuiTest;

constexpr const char* kPress = "sound\\wav0151.wav";
constexpr const char* kClose = "sound\\wav0154.wav";

TEST_F(ComponentTest, ClickSoundsFollowTheControlsFlags) {
  enum Event { LeftDown, LeftUp, RightDown, RightUp };
  // Each row sets only the flags it needs and names the one sound expected. A clickSound of 255
  // silences a press that 0 would let sound, and a closer stays silent on the press and sounds on
  // the release.
  const struct {
    const char* name;
    uint8_t clickSound;
    bool close, rightDown, rightUp, rightClose;
    Event event;
    const char* sound;  // nullptr: silent
    // Ticks between the start of the event and the time recorded with the sound. The left closer's
    // release sounds at once, while the right closer's release comes 50 ticks later, like a press.
    uint32_t pause;
  } cases[] = {
      {"press", 0, false, false, false, false, LeftDown, kPress, 50},
      {"silent press", 255, false, false, false, false, LeftDown, nullptr, 0},
      {"closer's press", 0, true, false, false, false, LeftDown, nullptr, 0},
      {"closer's release", 0, true, false, false, false, LeftUp, kClose, 0},
      {"plain release", 0, false, false, false, false, LeftUp, nullptr, 0},
      {"right press", 0, false, true, false, false, RightDown, kPress, 50},
      {"right press of a right closer", 0, false, true, false, true, RightDown, nullptr, 0},
      {"plain right press", 0, false, false, false, false, RightDown, nullptr, 0},
      {"right closer's release", 0, false, false, true, true, RightUp, kClose, 50},
      {"right release without closing", 0, false, false, true, false, RightUp, nullptr, 0},
  };
  TFq_FixedForm* window = NewWindow("", 0, 0, 100, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh control for each row, so no flag carries over from the row before.
    TFq_Image control(window);
    control.ClickSound = c.clickSound;
    control.CloseSound = c.close;
    control.RightDownSound = c.rightDown;
    control.RightUpSound = c.rightUp;
    control.RightCloseSound = c.rightClose;
    sounds_.clear();
    const uint32_t start = GetTickCount();
    switch (c.event) {
      case LeftDown:
        control.LeftButtonDown(0, 5, 5);
        break;
      case LeftUp:
        control.LeftButtonUp(0, 5, 5);
        break;
      case RightDown:
        control.RightButtonDown(0, 5, 5);
        break;
      case RightUp:
        control.RightButtonUp(0, 5, 5);
        break;
    }
    if (c.sound) {
      // Comparing the whole list also rejects a second sound. With a pause of 50, the entry must
      // carry exactly start + 50, so the pause has to come before the sound is recorded.
      EXPECT_EQ(sounds_, (std::vector<PlayedSound>{{c.sound, start + c.pause}}));
    } else {
      EXPECT_TRUE(sounds_.empty());
      // A silent event must not pause either, so the clock has to stand where it was.
      EXPECT_EQ(GetTickCount(), start);
    }
  }
}

TEST_F(ComponentTest, ACloseButtonThatHidesItsWindowStillSoundsAndHiddenOnesAreSilent) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 100, 100);
  TFq_Image close(window);
  close.CloseSound = true;
  // The hook hides the window in the middle of the release. The closing sound must still be heard,
  // so it cannot depend on the window being visible after the hook has run.
  close.OnLeftUp = [&] { window->Hide(); };
  close.LeftButtonUp(0, 5, 5);
  EXPECT_FALSE(window->Visible);
  ASSERT_EQ(sounds_.size(), 1u);
  EXPECT_EQ(sounds_[0].File, kClose);
  // The window is hidden by now, so neither event may add to the one sound already recorded.
  close.LeftButtonUp(0, 5, 5);
  close.LeftButtonDown(0, 5, 5);
  EXPECT_EQ(sounds_.size(), 1u);
}

TEST_F(ComponentTest, APressActivatesTheWindowUnlessAModalPanelIsOpen) {
  auto* lower = new TFq_FixedForm();
  // Created before AddWindow, because registration passes the handler only to children that exist
  // at that moment.
  TFq_Image control(lower);
  handler_->AddWindow(lower);
  lower->Show();
  TFq_FixedForm* upper = NewWindow("", 200, 0, 100, 100);
  int presses = 0;
  control.OnLeftDown = [&] { ++presses; };
  control.LeftButtonDown(0, 5, 5);
  // The active window moves to the back of the list, so the press has lifted lower past upper.
  EXPECT_EQ(handler_->Windows.back(), lower);
  EXPECT_EQ(handler_->ActiveWindow, lower);

  // Showing upper again puts lower beneath it. Otherwise lower would already be ahead of upper,
  // and an activation that slipped past the modal panel would be harder to see in the final order.
  upper->Show();
  auto* panel = new TFq_ShortMsgPanel();
  handler_->AddWindow(panel);
  panel->ShowModal();
  EXPECT_EQ(handler_->ModalPanel, panel);
  EXPECT_EQ(handler_->Windows.back(), panel);
  EXPECT_TRUE(control.IsBlockedByModal());
  EXPECT_FALSE(panel->IsBlockedByModal());
  control.LeftButtonDown(0, 5, 5);
  control.RightButtonDown(0, 5, 5);
  // One left press before the panel opened and one during it make 2; the right press does not run
  // OnLeftDown.
  EXPECT_EQ(presses, 2);  // the hooks still fire
  EXPECT_EQ(handler_->Windows, (std::vector<TFq_Component*>{lower, upper, panel}));

  panel->HideModal();
  EXPECT_EQ(handler_->ModalPanel, nullptr);
  EXPECT_FALSE(control.IsBlockedByModal());
  // With the panel gone, a right press activates the window just as a left press does.
  control.RightButtonDown(0, 5, 5);
  EXPECT_EQ(handler_->Windows.back(), lower);
}

TEST_F(ComponentTest, FirstFocusableRemembersItsChoice) {
  TFq_FixedForm* window = NewWindow("", 0, 0, 100, 100);
  EXPECT_EQ(window->FirstFocusable(), window);  // no children
  auto* hidden = new TFq_Image(window);
  auto* unfocusable = new TFq_Image(window);
  auto* usable = new TFq_Image(window);
  hidden->Visible = false;
  unfocusable->Focusable = false;
  EXPECT_EQ(window->FirstFocusable(), usable);
  // The index counts all children, including the skipped ones: hidden is 0, unfocusable 1, usable
  // 2.
  EXPECT_EQ(window->FocusIndex, 2);
  // A new scan from the start would now pick child 0, so getting usable again proves that the
  // remembered index is tried first.
  hidden->Visible = true;
  EXPECT_EQ(window->FirstFocusable(), usable);  // the remembered child first
  usable->Visible = false;
  EXPECT_EQ(window->FirstFocusable(), hidden);
  EXPECT_EQ(window->FocusIndex, 0);
  // Now no child qualifies: two are not focusable and the third is invisible. The window falls
  // back to itself, as it does without children.
  hidden->Focusable = false;
  EXPECT_EQ(window->FirstFocusable(), window);
}

TEST_F(ComponentTest, RegistrationSetsTheHandlerOnTheTreeAsItIsThen) {
  auto* window = new TFq_FixedForm();
  auto* child = new TFq_Image(window);
  auto* grandchild = new TFq_Image(child);
  handler_->AddWindow(window);
  // Added after registration, so it keeps a null handler; a later child is not picked up by
  // itself.
  auto* late = new TFq_Image(window);
  EXPECT_EQ(window->Handler, handler_);
  EXPECT_EQ(grandchild->Handler, handler_);
  EXPECT_EQ(late->Handler, nullptr);
  handler_->RemoveWindow(window);
  EXPECT_EQ(child->Handler, nullptr);
  EXPECT_EQ(handler_->Count, 0);
  // RemoveWindow clears the handlers but leaves the tree alive, so the test has to free the window
  // itself.
  delete window;
}

}  // namespace
