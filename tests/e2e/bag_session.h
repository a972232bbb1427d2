// The bag's part of the item roads: Ctrl+I opens it, a double click uses an
// icon, a dragged caption moves a window off the bag, an icon is dragged
// onto another, and a question's OK is clicked once its buttons are laid
// out. Every step goes through the program's input.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "fixtures/fake_game_server.h"
#include "gui/base/gr_basic.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "tests/e2e/e2e_client.h"

namespace e2e {

// A drag by hand from one control onto another, then the pointer away.
inline std::string DragOnto(const TFq_GrBasic& from, const TFq_GrBasic& to) {
  const std::string a = Centre(from), b = Centre(to);
  return "2 move " + a + "\n3 press " + a + " left\n5 move " + b + "\n6 move " + b +
         "\n8 release " + b + " left\n9 move 700 560\n";
}

class BagClientFixture : public InputClientFixture {
 protected:
  // Waits for the entry to have filled the bag (and for Ready), then Ctrl+I.
  void OpenTheBag(fixtures::FakeGameServer& server, const std::function<bool()>& BagIn,
                  const std::function<bool()>& Ready = nullptr) {
    ASSERT_TRUE(Pump(BagIn)) << FirstFailure(server);
    if (Ready) {
      ASSERT_TRUE(Run("", nullptr, Ready));
    }
    ASSERT_TRUE(Run(
        "2 key 17 down\n3 key 73\n4 key 17 up\n5 move 700 560\n", nullptr,
        [] { return EquipForm->Visible; }, 20));
    Frame();
  }

  // A double click on the bag slot's icon, until Opened answers.
  void UseFromTheBag(uint8_t Slot, const std::function<bool()>& Opened,
                     fixtures::FakeGameServer& server) {
    const std::string at = Centre(*EquipForm->Icons[Slot]);
    ASSERT_TRUE(Run("2 move " + at + "\n3 dblclick " + at + "\n5 move 700 560\n", nullptr, Opened))
        << FirstFailure(server) << (TimedMsgBox ? TimedMsgBox->Text : "");
  }
  void UseFromTheBag(uint8_t Slot, TFq_GrBasic* Window, fixtures::FakeGameServer& server) {
    UseFromTheBag(
        Slot, [Window] { return Window->Visible; }, server);
  }

  // The window dragged by its caption Left pixels to the left (not past
  // the screen's edge), as a person would.
  void MoveAside(TFq_GrBasic& window, int32_t Left) {
    const TPoint at = window.AbsolutePos();
    const std::string from = PointText(at.X + 60, at.Y + 8);
    const int32_t left = std::max(0, at.X - Left);
    const std::string to = PointText(left + 60, at.Y + 8);
    ASSERT_TRUE(Run("2 move " + from + "\n3 press " + from + " left\n5 move " + to + "\n6 move " +
                        to + "\n8 release " + to + " left\n9 move 700 560\n",
                    nullptr, [&window, left] { return window.AbsolutePos().X == left; }))
        << window.AbsolutePos().X;
  }

  // The question's OK in the box, once the box has laid its buttons out.
  void ConfirmIn(TFq_TalkMsgFormPlus*& box, const std::string& text) {
    ASSERT_TRUE(Run("", nullptr, [&box] { return box && box->Visible; }));
    EXPECT_EQ(box->Text, text);
    for (int i = 0; i < 3; ++i)
      Frame();
    ASSERT_TRUE(Run(ClickAt(Centre(*box->OkButton)), nullptr, [&box] { return !box->Visible; }));
  }
  void ConfirmTheQuestion(const std::string& text) { ConfirmIn(MsgBox, text); }
};

}  // namespace e2e
