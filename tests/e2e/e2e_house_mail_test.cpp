// The client as the program builds it, headless, against the demo server of
// --demo-house-mail, in the own house by hand: the maid greeted by a click,
// her props keeper chosen (76/1) and let go with the bank's closing
// (76/250); the mailbox opened by its click, a letter to Cy typed and sent
// (14/6), Cy's answer and the companion Cybil's letter (14/16) read from
// the log in the mailbox's read window, browsed by its arrows, and Cybil
// answered from the letter window, her figure beside both. The maids stand
// in the choice box as their whole figures; the first one's implant
// (23/154) makes her the keeper.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/demo_server_start.h"
#include "features/crafting/bank_item_form.h"
#include "features/events/movie.h"
#include "features/housing/change_camp_form.h"
#include "features/housing/house_mail_forms.h"
#include "features/housing/maid_manager.h"
#include "features/housing/poto_book_form.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/inn_form.h"
#include "features/social/mail_box.h"
#include "features/social/mail_windows.h"
#include "features/trade/name_list_panel.h"
#include "fixtures/demo_house_common.h"
#include "fixtures/demo_house_mail.h"
#include "fixtures/fake_game_server.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_emoticon_panel.h"
#include "hud/chat_input_bar.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "player/player.h"
#include "tests/e2e/bag_session.h"
#include "tests/e2e/e2e_client.h"
#include "tests/support/golden_image.h"
#include "world/map.h"

namespace {

using Scene = fixtures::HouseMailScene;

std::string CellOnScreen(int32_t x, int32_t y, int32_t dy) {
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0, vy = SceneMap ? SceneMap->ViewY : 0;
  return e2e::PointText(fixtures::HouseCellMapX(x, y) - vx,
                        fixtures::HouseCellMapY(x, y) - vy + dy);
}

int32_t SlotOf(uint16_t number) {
  return UtensilManage ? UtensilManage->IndexOfUtensil(number) : 0;
}

std::string OwnId() {
  const uint32_t id = LocalPlayer ? LocalPlayer->Id : 0;
  return e2e::B({int(id & 0xFF), int((id >> 8) & 0xFF), int((id >> 16) & 0xFF), int(id >> 24)});
}

class E2eHouseMail : public e2e::BagClientFixture {
 protected:
  fixtures::FakeGameServer* Enter(const ServerChoice& choice) {
    return EnterDemoWorldUntil(
        choice.Demo(), [] { return SlotOf(Scene::kMailboxNumber) != 0 && MaidManager; },
        "the maid and the mailbox");
  }
};

TEST_F(E2eHouseMail, TheMaidServesAndALetterIsSentAndItsAnswerRead) {
  const ServerChoice choice("", true, {.HouseMail = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(6);

  // The maid: her greeting, then her menu once the greeting is closed.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kMaidX, Scene::kMaidY, -20)), nullptr, [] {
    return MaidManager->Busy() && ChoiceMsgBox2 && ChoiceMsgBox2->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(MaidManager->MaidNo, Scene::kMaidNumber);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ChoiceMsgBox2)), nullptr, [] {
    return ChoiceMsgBox2->ChoiceList && ChoiceMsgBox2->ChoiceList->Visible &&
           ChoiceMsgBox2->ChoiceList->Count() == 5;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(ChoiceMsgBox2->ChoiceList->Lines.front(), "Props keeper");
  // The props keeper: the bank opens at the server's word, the talk stays.
  const TPoint list = ChoiceMsgBox2->ChoiceList->AbsolutePos();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(list.X + 30, list.Y + 10)), nullptr, [] {
    return BankItemForm && BankItemForm->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 76, 1),
            std::vector<std::string>{e2e::B({76, 1, Scene::kMaidNumber})});
  EXPECT_TRUE(MaidManager->Busy());
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*BankItemForm->CloseButton)), nullptr, [] {
    return !MaidManager->Busy();
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 76, 250),
            std::vector<std::string>{e2e::B({76, 250, Scene::kMaidNumber})});
  // Talked to again: the partners keeper, the menu's second line, opens the
  // inn, whose closing lets her go as well.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kMaidX, Scene::kMaidY, -20)), nullptr, [] {
    return MaidManager->Busy() && ChoiceMsgBox2->Visible;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ChoiceMsgBox2)), nullptr, [] {
    return ChoiceMsgBox2->ChoiceList->Visible && ChoiceMsgBox2->ChoiceList->Count() == 5;
  })) << e2e::FirstFailure(*demo);
  const TFq_SelectText& menu = *ChoiceMsgBox2->ChoiceList;
  const int32_t line = menu.LineHeight + menu.LineSpacing;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(menu.AbsolutePos().X + 30,
                                              menu.AbsolutePos().Y + line + line / 2)),
                  nullptr, [] { return InnWindow && InnWindow->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 76, 2),
            std::vector<std::string>{e2e::B({76, 2, Scene::kMaidNumber})});
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*InnWindow->CloseButton)), nullptr, [] {
    return !MaidManager->Busy() && !ChoiceMsgBox2->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 76, 250).size(), 2u);

  // The mailbox: its click opens the letter window; a letter to Cy.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kMailboxX, Scene::kMailboxY, -20)), nullptr, [] {
    return ComposeMailbox && ComposeMailbox->Visible;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run("2 click " + e2e::Centre(*ComposeMailbox->Recipient) + "\n3 text Cy\n4 click " +
                      e2e::Centre(*ComposeMailbox->Memo) + "\n5 text Come to tea\n",
                  nullptr, [] { return ComposeMailbox->Memo->Text == "Come to tea"; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(ComposeMailbox->Recipient->Text, "Cy");
  ASSERT_TRUE(InputBar && InputBar->Emoticons);
  EXPECT_EQ(InputBar->Emoticons->EmoticonTarget, 3) << "the bar's emoticons go into the letter";
  Still(2);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_mail_compose.png", PixelsOf(*ComposeMailbox),
                            ComposeMailbox->Width, ComposeMailbox->Height),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ComposeMailbox->SendButton)), nullptr, [] {
    return MailBox().MessageCount() == 2;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(
      e2e::Requests(*demo, 14, 6),
      std::vector<std::string>{e2e::B({14, 6}) + OwnId() + e2e::B({2}) + "Cy" + "Come to tea"});
  EXPECT_FALSE(ComposeMailbox->Visible);
  EXPECT_EQ(InputBar->Emoticons->EmoticonTarget, 2);

  // The letters, from the log that the letter window opens: Cybil's, the
  // newer, first, with her figure beside it.
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kMailboxX, Scene::kMailboxY, -20)), nullptr, [] {
    return ComposeMailbox->Visible;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ComposeMailbox->LogButton)), nullptr, [] {
    return MailSaveBoxForm && MailSaveBoxForm->Visible;
  })) << e2e::FirstFailure(*demo);
  const TPoint log = MailSaveBoxForm->AbsolutePos();
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(log.X + 200, log.Y + 77 + 10)), nullptr, [] {
    return ReadMailbox && ReadMailbox->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(ReadMailbox->ShownName, Scene::kCompanionName);
  EXPECT_EQ(ReadMailbox->Memo->Text, Scene::kCompanionLetter);
  Still(2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_mail_companion.png",
                                  PixelsOf(*ReadMailbox), ReadMailbox->Width, ReadMailbox->Height),
            "");

  // The next letter is Cy's, and back again.
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ReadMailbox->NextButton)), nullptr, [] {
    return ReadMailbox->Visible && ReadMailbox->ShownName == Scene::kFriend;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(ReadMailbox->Memo->Text, Scene::kAnswer);
  Still(2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_mail_read.png", PixelsOf(*ReadMailbox),
                                  ReadMailbox->Width, ReadMailbox->Height),
            "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ReadMailbox->PrevButton)), nullptr, [] {
    return ReadMailbox->Visible && ReadMailbox->ShownName == Scene::kCompanionName;
  })) << e2e::FirstFailure(*demo);

  // Her answer: the letter window takes her name and shows her beside it.
  const std::string reply = e2e::PointText(ReadMailbox->AbsolutePos().X + 97 + 33,
                                           ReadMailbox->AbsolutePos().Y + 285 + 12);
  ASSERT_TRUE(Run(e2e::ClickAt(reply), nullptr, [] {
    return ComposeMailbox->Visible && !ReadMailbox->Visible;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(ComposeMailbox->Recipient->Text, Scene::kCompanionName);
  EXPECT_EQ(ComposeMailbox->AutoReply, 1);
  Still(2);
  EXPECT_EQ(fixtures::CheckGolden("tests/e2e/golden/house_mail_companion_reply.png",
                                  PixelsOf(*ComposeMailbox), ComposeMailbox->Width,
                                  ComposeMailbox->Height),
            "");
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The letter window's name list: its button shows the panel beside the
// window with Ann's friend; his line fills the recipient and hides it.
TEST_F(E2eHouseMail, TheNameListFillsTheRecipient) {
  const ServerChoice choice("", true, {.HouseMail = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  Still(6);
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kMailboxX, Scene::kMailboxY, -20)), nullptr, [] {
    return ComposeMailbox && ComposeMailbox->Visible;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ComposeMailbox->NameListButton)), nullptr, [] {
    return ComposeMailbox->NamePanel->Visible && ComposeMailbox->NamePanel->List->Count() == 1;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(ComposeMailbox->NamePanel->List->Lines.front(), Scene::kFriend);
  EXPECT_EQ(ComposeMailbox->NamePanel->AbsolutePos().X,
            ComposeMailbox->AbsolutePos().X + ComposeMailbox->Width)
      << "the panel stands at the window's right edge";
  // Its title over the head band, the list short of the panel's foot.
  Still(2);
  EXPECT_EQ(fixtures::CheckGolden(
                "tests/e2e/golden/house_mail_name_list.png", PixelsOf(*ComposeMailbox->NamePanel),
                ComposeMailbox->NamePanel->Width, ComposeMailbox->NamePanel->Height),
            "");
  const TFq_SelectText& names = *ComposeMailbox->NamePanel->List;
  const int32_t step = names.LineHeight + names.LineSpacing;
  ASSERT_TRUE(Run(
      e2e::ClickAt(e2e::PointText(names.AbsolutePos().X + 30, names.AbsolutePos().Y + step / 2)),
      nullptr, [] { return !ComposeMailbox->NamePanel->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(ComposeMailbox->Recipient->Text, Scene::kFriend);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The winter maid: her menu's "Change costume" asks which dress, the list
// leaves out the one she wears, and the summer dress, whose clothes lie in
// the bag, is asked for (76/3) once its notice is closed; the server's
// answer dresses her piece in the summer item.
TEST_F(E2eHouseMail, TheWinterMaidChangesIntoHerSummerDress) {
  const ServerChoice choice("", true, {.HouseMail = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  ASSERT_TRUE(Pump([] { return SlotOf(Scene::kWinterMaidNumber) != 0; }));
  Still(6);
  // A line of the box's choice list, from 0.
  const auto line = [](int32_t row) {
    const TFq_SelectText& list = *ChoiceMsgBox2->ChoiceList;
    const int32_t step = list.LineHeight + list.LineSpacing;
    return e2e::PointText(list.AbsolutePos().X + 30, list.AbsolutePos().Y + row * step + step / 2);
  };
  const auto listed = [](int32_t n) {
    return [n] {
      return ChoiceMsgBox2->Visible && ChoiceMsgBox2->ChoiceList->Visible &&
             ChoiceMsgBox2->ChoiceList->Count() == n;
    };
  };
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kWinterMaidX, Scene::kWinterMaidY, -20)),
                  nullptr, [] { return MaidManager->Busy() && ChoiceMsgBox2->Visible; }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(MaidManager->MaidNo, Scene::kWinterMaidNumber);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ChoiceMsgBox2)), nullptr, listed(5)));
  EXPECT_EQ(ChoiceMsgBox2->ChoiceList->Lines,
            (std::vector<std::string>{"Props keeper", "Partners keeper", "Change costume", "Other~",
                                      "Nevermind "}));
  ASSERT_TRUE(Run(e2e::ClickAt(line(2)), nullptr, [] {
    return ChoiceMsgBox2->Visible && ChoiceMsgBox2->Text == "Ok~ What dress to change into?";
  }));
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ChoiceMsgBox2)), nullptr, listed(5)));
  EXPECT_EQ(ChoiceMsgBox2->ChoiceList->Lines,
            (std::vector<std::string>{"Summer suit", "Rabbit suit", "Cat Ears suit", "X-mas suit",
                                      "Better to keep original suit."}));
  Still(2);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_mail_costumes.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(line(0)), nullptr, [] {
    return ChoiceMsgBox2->Visible && ChoiceMsgBox2->Text == "Ok~ Wait a moment~";
  }));
  EXPECT_TRUE(e2e::Requests(*demo, 76, 3).empty()) << "the dress is asked for once the box closes";
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ChoiceMsgBox2)), nullptr, [] {
    const TGdUtensil* piece = UtensilManage->At(SlotOf(Scene::kWinterMaidNumber));
    return piece && piece->ItemId == Scene::kSummerMaid;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 76, 3),
            std::vector<std::string>{fixtures::HouseMaidCostumeRequest()});
  EXPECT_EQ(ChoiceMsgBox2->Text, "Feel great in cool clothes!");
  EXPECT_FALSE(MaidManager->Busy());
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The first maid's "Implant", her menu's last line, uses the implant in
// the bag (23/154) and ends her talk; the server places her piece again as
// the keeper (62/1) and takes the implant (23/5).
TEST_F(E2eHouseMail, TheImplantMakesTheFirstMaidAKeeper) {
  const ServerChoice choice("", true, {.HouseMail = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  ASSERT_TRUE(Pump([] {
    return LocalPlayer && LocalPlayer->Inventory[Scene::kImplantSlot].ItemId == Scene::kImplant;
  }));
  Still(6);
  ASSERT_TRUE(Run(e2e::ClickAt(CellOnScreen(Scene::kMaidX, Scene::kMaidY, -20)), nullptr, [] {
    return MaidManager->Busy() && ChoiceMsgBox2 && ChoiceMsgBox2->Visible;
  })) << e2e::FirstFailure(*demo);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::Centre(*ChoiceMsgBox2)), nullptr, [] {
    return ChoiceMsgBox2->ChoiceList->Visible && ChoiceMsgBox2->ChoiceList->Count() == 5;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(ChoiceMsgBox2->ChoiceList->Lines.back(), "Implant");
  const TFq_SelectText& menu = *ChoiceMsgBox2->ChoiceList;
  const int32_t step = menu.LineHeight + menu.LineSpacing;
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(menu.AbsolutePos().X + 30,
                                              menu.AbsolutePos().Y + 4 * step + step / 2)),
                  nullptr,
                  [] {
                    const TGdUtensil* piece = UtensilManage->At(SlotOf(Scene::kMaidNumber));
                    return piece && piece->ItemId == Scene::kKeeperMaid;
                  }))
      << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 154),
            std::vector<std::string>{fixtures::HouseMaidImplantRequest()});
  EXPECT_FALSE(MaidManager->Busy()) << "her talk ends with the request";
  ASSERT_TRUE(Pump([] { return LocalPlayer->Inventory[Scene::kImplantSlot].ItemId == 0; }))
      << "the implant is used up";
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The photo book from the bag: a double click opens it over the hidden
// interface, its exit gives the interface back.
TEST_F(E2eHouseMail, ThePhotoBookOpensFromTheBag) {
  const ServerChoice choice("", true, {.HouseMail = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  OpenTheBag(*demo, [] {
    return LocalPlayer && LocalPlayer->Inventory[Scene::kPhotoBookSlot].ItemId == Scene::kPhotoBook;
  });
  UseFromTheBag(
      Scene::kPhotoBookSlot, [] { return PhotoBook && PhotoBook->Visible; }, *demo);
  EXPECT_EQ(LocalPlayer->PhotoBookFlag, 1);
  EXPECT_EQ(PhotoBook->SkipRelease, 0) << "the bag's opening keeps the release";
  EXPECT_FALSE(EquipForm->Visible);
  // The collected places: two photos on page 1, one on page 2, paged by the
  // right arrow.
  Play("2 move 790 590\n");
  Frame();
  EXPECT_EQ(std::pair(int(PhotoBook->Page), int(PhotoBook->PageCount)), std::pair(1, 2));
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_mail_photo_book_1.png", ShownFrame(), 800, 600),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(453 + 10, 523 + 10)), nullptr,
                  [] { return PhotoBook->Page == 2; }));
  Play("2 move 790 590\n");
  Frame();
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_mail_photo_book_2.png", ShownFrame(), 800, 600),
      "");
  // Page 2's photo (position 21) plays its film over the hidden book; the
  // film over, the book comes back at the same page.
  ASSERT_TRUE(PhotoBook->Page == 2 && PhotoBook->Panels[1]->Visible);
  const std::string photo = e2e::Centre(*PhotoBook->Panels[1]);
  Play("2 move " + photo + "\n3 press " + photo + " left\n4 release " + photo + " left\n");
  EXPECT_FALSE(PhotoBook->Visible) << "the film plays over the hidden book";
  EXPECT_NE(Movie, nullptr);
  EXPECT_EQ(LocalPlayer->PhotoBookFlag, 1) << "the book stays open under its film";
  ASSERT_TRUE(Pump([] { return PhotoBook->Visible; }));
  EXPECT_EQ(PhotoBook->Page, 2);
  EXPECT_EQ(LocalPlayer->PhotoBookFlag, 1);
  ASSERT_TRUE(Run(e2e::ClickAt(e2e::PointText(720 + 28, 537 + 13)), nullptr, [] {
    return !PhotoBook->Visible && LocalPlayer->PhotoBookFlag == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The house shape item from the bag: the server's answer (23/159) opens the
// shape window beside the bag; its left arrow wraps from the plain house to
// the last shape, and OK asks for it (65/12), which takes the item.
TEST_F(E2eHouseMail, TheShapeItemOpensTheShapeWindow) {
  const ServerChoice choice("", true, {.HouseMail = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  OpenTheBag(*demo, [] {
    return LocalPlayer && LocalPlayer->Inventory[Scene::kShapeSlot].ItemId == Scene::kShapeItem;
  });
  UseFromTheBag(
      Scene::kShapeSlot, [] { return HouseShapeWindow && HouseShapeWindow->Visible; }, *demo);
  EXPECT_EQ(e2e::Requests(*demo, 23, 94), std::vector<std::string>{fixtures::HouseShapeAsk()});
  const TFq_GrBasic& bag = *EquipForm;
  EXPECT_TRUE(HouseShapeWindow->Left + HouseShapeWindow->Width == bag.Left ||
              HouseShapeWindow->Left == bag.Left + bag.Width)
      << HouseShapeWindow->Left << " beside " << bag.Left;
  EXPECT_EQ(HouseShapeWindow->Top, bag.Top);
  EXPECT_EQ(EquipForm->Icons[Scene::kShapeSlot]->BusyKind, TChangeCampForm::kBusyMark);
  const auto onShape = [](int32_t x, int32_t y) {
    return e2e::PointText(HouseShapeWindow->Left + x, HouseShapeWindow->Top + y);
  };
  ASSERT_TRUE(Run(e2e::ClickAt(onShape(30 + 10, 230 + 10)), nullptr,
                  [] { return HouseShapeWindow->ShapeChoice == 11; }));
  EXPECT_EQ(HouseShapeWindow->ShapeLook, TChangeCampForm::LookOf(11, 1));
  Still(2);
  EXPECT_EQ(
      fixtures::CheckGolden("tests/e2e/golden/house_mail_shape.png", PixelsOf(*HouseShapeWindow),
                            HouseShapeWindow->Width, HouseShapeWindow->Height),
      "");
  ASSERT_TRUE(Run(e2e::ClickAt(onShape(30 + 44, 300 + 12)), nullptr, [] {
    return !HouseShapeWindow->Visible && LocalPlayer->Inventory[Scene::kShapeSlot].ItemId == 0;
  })) << e2e::FirstFailure(*demo);
  EXPECT_EQ(e2e::Requests(*demo, 65, 12),
            std::vector<std::string>{fixtures::HouseShapeRequest(11)});
  EXPECT_NE(EquipForm->Icons[Scene::kShapeSlot]->BusyKind, TChangeCampForm::kBusyMark);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

// The same rules by requests: the keeper and its closing answered alike, a
// letter to Cy answered by his.
TEST_F(E2eHouseMail, TheDemoServerAnswersTheMaidAndTheMailbox) {
  const ServerChoice choice("", true, {.HouseMail = true});
  fixtures::FakeGameServer* demo = Enter(choice);
  ASSERT_TRUE(demo);
  ExpectAnswers(*demo, e2e::B({76, 1, Scene::kMaidNumber}), {e2e::B({76, 1})});
  ExpectAnswers(*demo, e2e::B({76, 2, Scene::kMaidNumber}), {e2e::B({76, 2})});
  ExpectAnswers(*demo, fixtures::HouseMaidCostumeRequest(), {fixtures::HouseMaidCostumeAnswer()});
  ExpectAnswers(*demo, fixtures::HouseMaidImplantRequest(), fixtures::HouseMaidImplantAnswers());
  ExpectAnswers(*demo, e2e::B({76, 250, Scene::kMaidNumber}), {e2e::B({76, 250})});
  ExpectAnswers(*demo, e2e::B({14, 6}) + OwnId() + e2e::B({2}) + "Cy" + "hi",
                {fixtures::HouseMailAnswerBody(), fixtures::HouseMailCompanionLetterBody()});
  ASSERT_EQ(MailBox().MessageCount(), 2);
  EXPECT_EQ(MailBox().At(2)->Kind, 0);
  EXPECT_EQ(MailBox().At(2)->SenderName, Scene::kFriend);
  EXPECT_EQ(MailBox().At(1)->SenderId, 10'000'000 + Scene::kCompanion);
  // The shape item asked about opens the window; the plain house, the shape
  // the house has, is refused and closes it.
  ExpectAnswers(*demo, fixtures::HouseShapeAsk(), {fixtures::HouseShapeOpenBody()});
  EXPECT_TRUE(HouseShapeWindow->Visible);
  ExpectAnswers(*demo, fixtures::HouseShapeRequest(1),
                {fixtures::BodyWriter(23, 158).u8(3).take()});
  EXPECT_FALSE(HouseShapeWindow->Visible);
  EXPECT_TRUE(demo->Failures().empty()) << demo->Failures()[0];
}

}  // namespace
