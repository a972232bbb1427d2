// The client as the program builds it, headless, against the demo server of
// --demo-partner-windows. The pet class by hand: "class" typed opens the
// class choice (23/248), Tibby's line the class room, three course buttons
// and the check panel's OK send one class request (23/138) and the server's
// results (23/243) play in the room. The model mirror double-clicked in the
// bag opens the model change; both sides stepped and confirmed and the two
// questions answered send one change (23/179), and the server's new model
// (107/1) closes the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo_server_start.h"
#include "features/pets/body_off_form.h"
#include "features/pets/ex_train_form.h"
#include "features/pets/pet_chose_form.h"
#include "features/pets/pet_class_menu.h"
#include "fixtures/demo_partner_windows.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_pet_training.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/lists/img_list_item.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"

namespace {

using Scene = fixtures::PartnerWindowsScene;

// Holds the two steps the tests share: entering the demo world and typing a line in the chat bar.
// Three tests then drive the windows with scripted mouse and key input, and the last one sends
// request bodies without clicks. Each test starts its own demo server with the partner windows
// switched on, so no test depends on another's pets or bag.
class E2ePartnerWindows : public e2e::InputClientFixture {
 protected:
  // Ends its wait when the player exists and has three pets. LocalPlayer is tested first because
  // the condition may run before there is a player. Callers stop on a null result.
  fixtures::FakeGameServer* EnterDemo(const ServerChoice& choice) {
    return EnterDemoWorldUntil(
        choice.Demo(), [] { return LocalPlayer && LocalPlayer->PetCount == 3; }, "the partners");
  }
  // Clicks the text box before typing, so that the word has somewhere to land, then sends it with
  // Enter (key 13). `done` describes the effect waited for, not the sending itself.
  bool Say(const std::string& word, const std::function<bool()>& done) {
    return Run("2 move " + e2e::Centre(*InputBar->TextBox) + "\n3 click " +
                   e2e::Centre(*InputBar->TextBox) + "\n4 text " + word + "\n5 key 13\n",
               nullptr, done, 200);
  }
};

TEST_F(E2ePartnerWindows, ThreeCoursesGoOutAsOneClassAndItsResultsPlay) {
  const ServerChoice choice("", true, {.PartnerWindows = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  ASSERT_TRUE(Say(Scene::kClassWord, [] { return PetChoseForm && PetChoseForm->Visible; }))
      << e2e::FirstFailure(*demo);
  // Bound only now: the wait above has shown that the form exists.
  TOq_PetChoseForm& choose = *PetChoseForm;
  ASSERT_EQ(choose.List->Count(), 1);
  // The first line's middle.
  const TPoint list = choose.List->AbsolutePos();
  // A point 60 right of and 15 below the list's corner: a list at (100, 200) gives "160 215".
  const std::string line = std::to_string(list.X + 60) + " " + std::to_string(list.Y + 15);
  ASSERT_TRUE(Run("2 move " + line + "\n3 click " + line + "\n", nullptr,
                  [] { return PetClsMenu->Visible; }));
  TOq_PetClsMenu& room = *PetClsMenu;
  EXPECT_FALSE(choose.Visible);
  EXPECT_EQ(room.PetSlot, Scene::kTibbySlot);
  // Each click is waited for before the next. The entry at ChosenCount must be the course just
  // clicked, which keeps the order 1, 3, 6 that the request has to repeat.
  for (const int course : {1, 3, 6})
    ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*room.CourseButtons[size_t(course)])), nullptr,
                    [&] { return room.Courses[size_t(room.ChosenCount)] == course; }));
  ASSERT_TRUE(room.CheckPanel->Visible);
  // Choosing the third course only shows the check panel; nothing may leave before OK.
  EXPECT_TRUE(e2e::Requests(*demo, 23, 138).empty());
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*room.OkButton)), nullptr, [&] {
    return room.ClassRunning;
  })) << e2e::FirstFailure(*demo);
  // The pet id goes low byte first, so 0x1234 would be sent as 0x34, 0x12. Comparing the whole
  // list also fails on a second, duplicate request.
  EXPECT_EQ(e2e::Requests(*demo, 23, 138),
            std::vector<std::string>{
                e2e::B({23, 138, Scene::kTibby & 0xFF, Scene::kTibby >> 8, 1, 3, 6})});
  // Results counts periods from 1, kResults from 0.
  EXPECT_EQ(room.Results[1], Scene::kResults[0]);
  // Mid-animation: the first period's result applied (Military + 2).
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return room.ResultApplied; }, 200));
  EXPECT_EQ(room.Shown[0], 2);
  EXPECT_EQ(room.Shown[6], 5);  // fatigue 0 + 15 - 5 * 2
  // The picture belongs to the moment the first result is applied, so it is compared before the
  // wait that lets the class run to its end.
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/partner_windows_class.png", ShownFrame(), 800, 600),
      "");
  // The class ends and the choice shows again.
  ASSERT_TRUE(Run(
      "", nullptr, [&] { return !room.ClassRunning && choose.Visible; }, 800));
  EXPECT_EQ(room.Shown[5], 0);  // Magic failed: unchanged
  // The streamed Failures()[0] is evaluated only when the expectation fails, so an empty list is
  // never indexed.
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2ePartnerWindows, TheMirrorSendsOneModelChangeAndItsAnswerCloses) {
  const ServerChoice choice("", true, {.PartnerWindows = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  // Ctrl (17) is held down while I (73) is pressed, which opens the bag.
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  const TWk_EquipImage& mirror = *EquipForm->Icons[Scene::kMirrorSlot];
  // After the double click the pointer is parked near the bottom right corner of the 800x600
  // frame, away from the icon.
  ASSERT_TRUE(Run("2 move " + e2e::Centre(mirror) + "\n3 dblclick " + e2e::Centre(mirror) +
                      "\n5 move 790 590\n",
                  nullptr, [] { return BodyOffForm && BodyOffForm->Visible; }));
  TOq_BodyOffForm& change = *BodyOffForm;
  EXPECT_EQ(change.ItemSlot, Scene::kMirrorSlot);
  const TPoint at = change.AbsolutePos();
  // Takes a button's corner within the form and clicks 30 right and 12 below it. With the form at
  // (100, 50), press(146, 263) clicks (276, 325). The form's position is read once, so it must not
  // move during the test.
  const auto press = [&](int32_t x, int32_t y) {
    return e2e::ClickAt(std::to_string(at.X + x + 30) + " " + std::to_string(at.Y + y + 12));
  };
  ASSERT_TRUE(
      Run(press(146, 263), nullptr, [&] { return change.Design.Slot == Scene::kPuffSlot; }));
  ASSERT_TRUE(Run(press(91, 275), nullptr, [] { return MsgBox->Visible; }));
  // The design side counts as confirmed once its own OK button is gone; only then is the target
  // side stepped.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr,
                  [&] { return !change.Design.Ok->Visible; }));
  ASSERT_TRUE(
      Run(press(361, 263), nullptr, [&] { return change.Target.Slot == Scene::kFluffSlot; }));
  // Confirming the target asks nothing and brings up the final OK, whose press raises the second
  // question.
  ASSERT_TRUE(Run(press(306, 275), nullptr, [&] { return change.FinalOk->Visible; }));
  ASSERT_TRUE(Run(press(155, 357), nullptr, [] { return MsgBox->Visible; }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*MsgBox->OkButton)), nullptr, [&] {
    return !change.Visible;
  })) << e2e::FirstFailure(*demo);
  // The target's id (Fluff) comes before the design's (Puff), the reverse of the order in which
  // they were chosen.
  EXPECT_EQ(
      e2e::Requests(*demo, 23, 179),
      std::vector<std::string>{e2e::B({23, 179, Scene::kMirrorSlot, fixtures::kSampleFluff & 0xFF,
                                       fixtures::kSampleFluff >> 8, fixtures::kSamplePuff & 0xFF,
                                       fixtures::kSamplePuff >> 8})});
  // The target takes on the design's look: Fluff now appears as Puff.
  EXPECT_EQ(LocalPlayer->Pets[Scene::kFluffSlot]->LookNpcId, fixtures::kSamplePuff);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

TEST_F(E2ePartnerWindows, TheWhipOpensTheChoiceAndTrainUsesItOnThePetChosen) {
  const ServerChoice choice("", true, {.PartnerWindows = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  ASSERT_TRUE(Run(
      "2 key 17 down\n3 key 73\n4 key 17 up\n", nullptr, [] { return EquipForm->Visible; }, 20));
  const TWk_EquipImage& whip = *EquipForm->Icons[Scene::kWhipSlot];
  ASSERT_TRUE(Run(
      "2 move " + e2e::Centre(whip) + "\n3 dblclick " + e2e::Centre(whip) + "\n5 move 790 590\n",
      nullptr, [] { return PetChoseForm2 && PetChoseForm2->Visible; }));
  TOq_PetChoseForm2& choose = *PetChoseForm2;
  EXPECT_FALSE(EquipForm->Visible);
  ASSERT_EQ(choose.List->Count(), 2);  // Puff and Fluff; Tibby takes no extra training
  const TPoint list = choose.List->AbsolutePos();
  const std::string line = std::to_string(list.X + 60) + " " + std::to_string(list.Y + 15);
  ASSERT_TRUE(Run("2 move " + line + "\n3 click " + line + "\n", nullptr,
                  [] { return ExTrainForm && ExTrainForm->Visible; }));
  EXPECT_EQ(ExTrainForm->PetSlot, Scene::kPuffSlot);
  // Unlike the class choice, this one stays open behind the window it leads to, and closing the
  // training window closes both.
  EXPECT_TRUE(choose.Visible);
  // Runs three more frames so the picture is not taken on the very frame the window appears.
  for (int i = 0; i < 3; ++i)
    Frame();
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/partner_windows_extra_training.png",
                                  ShownFrame(), 800, 600),
            "");
  // Waits for the request itself to reach the server, as the check below needs nothing else.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ExTrainForm->TrainButton)), nullptr, [&] {
    return !e2e::Requests(*demo, 23, 15).empty();
  })) << e2e::FirstFailure(*demo);
  // The whip of its slot, once, on Puff's list place with the training flag.
  EXPECT_EQ(e2e::Requests(*demo, 23, 15),
            std::vector<std::string>{e2e::B({23, 15, Scene::kWhipSlot, 1, Scene::kPuffSlot, 0})});
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ExTrainForm->CloseButton)), nullptr,
                  [&] { return !ExTrainForm->Visible && !choose.Visible; }));
}

// The demo server's rules, played by requests.
TEST_F(E2ePartnerWindows, TheDemoServerAnswersTheClassAndTheModelChange) {
  const ServerChoice choice("", true, {.PartnerWindows = true});
  fixtures::FakeGameServer* demo = EnterDemo(choice);
  if (!demo) return;
  const auto body = [](std::initializer_list<int> bytes) { return e2e::B(bytes); };
  ExpectAnswers(*demo, fixtures::BodyWriter(2, 2).bytes(Scene::kClassWord).take(),
                {body({23, 248})});
  // Any other chat line must bring no answer; "hello" stands for them.
  ExpectAnswers(*demo, fixtures::BodyWriter(2, 2).bytes("hello").take(), {});
  // Courses 1, 2, 3 bring the same results as the 1, 3, 6 clicked in the first test.
  ExpectAnswers(*demo, body({23, 138, Scene::kTibby & 0xFF, Scene::kTibby >> 8, 1, 2, 3}),
                {body({23, 243, Scene::kResults[0], Scene::kResults[1], Scene::kResults[2]})});
  // The answer repeats both ids in the order received, 0x9E48 then 0x9E47, and drops the slot byte
  // 3.
  ExpectAnswers(*demo, body({23, 179, 3, 0x48, 0x9E, 0x47, 0x9E}),
                {body({107, 1, 0x48, 0x9E, 0x47, 0x9E})});
  // A change request that ends after the slot gets no answer, and the last check requires that it
  // is not recorded as a failure either.
  ExpectAnswers(*demo, body({23, 179, 3}), {});
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
