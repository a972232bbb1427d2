// Point forging: the balance asked on opening and kept quiet once, single
// tries and runs of tries paced by their results and a second's pause, the
// refusals, the server's refusal ending a run, and the three request bodies.
#include <string>

#include "features/crafting/forging/point_forge_link.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "tests/crafting/forging_fixture.h"

namespace forgetest {
namespace {

using PointForgingTest = ForgingTest;

// Plays whole tries against a +3 sword in bag slot 5. Start opens the window, fills in the bounds
// and presses the run button; after that a run moves on through three things the test controls: a
// received result, the advanced clock and a painted frame. The sent bodies, the shown texts and
// the window's flags tell how far it got.
class PointRun : public ForgingTest {
 protected:
  void SetUp() override {
    ForgingTest::SetUp();
    PutItem(5, kSword, 3);
    points_->UseMode = 1;
    points_->FromInventory = 1;
    points_->EquipSlot = 5;
  }
  // Painting is what drives a run: the pause is checked and the next try sent from here, so
  // advancing the clock does nothing until a frame follows.
  void Frame() { points_->PaintTree(device_); }
  void Start(const char* tries, const char* target) {
    points_->UseMode = 1;  // closing the window forgets it
    // Show has to come before the editors are filled, because opening writes its own proposed
    // target (4 for the +3 sword) and would overwrite the text.
    points_->Show();
    points_->TriesEditor->SetText(tries);
    points_->TargetEditor->SetText(target);
    points_->RunButton->OnLeftUp();
  }
};

TEST_F(PointRun, ARunSendsEachTryAfterItsResultAndASecondsPause) {
  Start("5", "10");
  const std::string once = B({88, 22, 5, 1});
  // Opening the window already sends the balance request, so the number of sent bodies is one more
  // than the number of tries. The first try leaves at once, without a pause.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({34, 1, 0}), once}));
  // After n results there are n + 1 bodies: the balance request and n tries. Only a frame more
  // than 1000 ms after the result adds the next one, so n = 1 goes from 2 to 3, while n = 5 stays
  // at 6 and ends the run.
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    Frame();  // waiting for the result: nothing goes out
    EXPECT_EQ(Sent().size(), size_t(n + 1));
    Receive(B({88, 34, 6, 0}));
    EXPECT_FALSE(points_->WaitingReply);
    EXPECT_EQ(points_->TriesDone, n);
    net_.Clock.Advance(1000);
    Frame();  // a second is not more than a second
    EXPECT_EQ(Sent().size(), size_t(n + 1));
    net_.Clock.Advance(1);
    Frame();
    EXPECT_EQ(Sent().size(), size_t(n < 5 ? n + 2 : 6));
    if (n < 5) {
      EXPECT_EQ(Sent().back(), once);
    }
  }
  EXPECT_FALSE(points_->Running);
  ASSERT_GE(shown_.size(), 3u);
  // Only the tail is compared, which leaves out whatever the earlier tries showed.
  const Shown last(shown_.end() - 3, shown_.end());
  EXPECT_EQ(
      last,
      (Shown{{"Sword forged to max", 2000}, {"Tries finished", 3000}, {"Stop upgrade", 2000}}));
  // The end of a run puts fresh proposals in the editors in place of the 10 and 5 typed in: the
  // sword is still +3, so the target is 4, with one try.
  EXPECT_EQ(points_->TargetEditor->Text, "4");
  EXPECT_EQ(points_->TriesEditor->Text, "1");
}

// The forging window's Points button hands its target over: forging mode
// on the owner's piece, and the forging window then sees the run.
TEST_F(PointForgingTest, TheForgingWindowOpensItOnItsTargetAndSeesItsRun) {
  PutItem(7, kSword, 3);
  EXPECT_FALSE(PointForgeWindowVisible());
  OpenPointForgeWindow(0, true, 7);
  EXPECT_TRUE(PointForgeWindowVisible());
  EXPECT_EQ(points_->UseMode, 1);
  EXPECT_EQ(points_->PetIndex, 0);
  EXPECT_EQ(points_->FromInventory, 1);
  EXPECT_EQ(points_->EquipSlot, 7);
  EXPECT_EQ(points_->TargetEditor->Text, "4") << "the next level of the +3 sword";
  EXPECT_FALSE(PointForgeRunning());
  points_->Running = true;
  EXPECT_TRUE(PointForgeRunning());
  // The flag is cleared by hand before hiding, since the window refuses to close while a run is
  // on.
  points_->Running = false;
  HidePointForgeWindow();
  EXPECT_FALSE(PointForgeWindowVisible());
}

TEST_F(PointRun, TheServersRefusalEndsTheRunAndTheWindowClosesOnlyThen) {
  Start("5", "10");
  // Closing during a run is taken as a request to stop. The try already sent still awaits its
  // result, so the window stays up until that arrives.
  points_->Hide();
  EXPECT_TRUE(points_->Visible);
  EXPECT_EQ(shown_, (Shown{{"Stop upgrade", 2000}}));
  shown_.clear();
  Receive(B({88, 34, 99}));
  EXPECT_EQ(shown_, (Shown{{"Not enough points", 2000}}));  // no "Stop upgrade"
  EXPECT_FALSE(points_->Running);
  // Five seconds are well past the pause, so a frame that sends nothing shows the run is really
  // over. The two bodies are the balance request and the first try.
  net_.Clock.Advance(5000);
  Frame();
  EXPECT_EQ(Sent().size(), 2u);
  points_->Hide();
  EXPECT_FALSE(points_->Visible);
  EXPECT_EQ(points_->UseMode, 0);
}

TEST_F(PointRun, ARunOutsideItsBoundsIsRefusedAndSendsNothing) {
  struct Case {
    const char* Tries;
    const char* Target;
    const char* Text;
  };
  // The sword is +3 and the highest target is 10, so 3 fails for not being above the present
  // level, 11 for passing the limit, and 0 tries for leaving nothing to do.
  const Case cases[] = {{"5", "3", "Cant set less existing"},
                        {"5", "11", "Reached max limit"},
                        {"0", "6", "Times not set"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    shown_.clear();
    Start(c.Tries, c.Target);
    EXPECT_EQ(shown_, (Shown{{c.Text, 2000}}));
    EXPECT_FALSE(points_->Running);
    // The balance request from opening is still the last body, so no try went out.
    EXPECT_EQ(Sent().back(), B({34, 1, 0}));
    points_->Hide();
  }
}

TEST_F(PointRun, TheFirstBalanceAfterOpeningStaysQuietAndARunKeepsItToTheChat) {
  EXPECT_EQ(points_->BalanceShown(), 0);  // hidden
  points_->Show();
  // Asking uses up the quiet turn: the first call after opening gives 2, the next gives 0 for the
  // normal display, and a run gives 1 for the chat. Calling it twice for one balance would
  // therefore change the result.
  EXPECT_EQ(points_->BalanceShown(), 2);
  EXPECT_EQ(points_->BalanceShown(), 0);
  points_->TriesEditor->SetText("3");
  points_->TargetEditor->SetText("6");
  points_->RunButton->OnLeftUp();
  EXPECT_EQ(points_->BalanceShown(), 1);
}

TEST_F(PointRun, ASingleTryWaitsForItsResultAndProposesTheNextLevel) {
  points_->Show();
  points_->TryButton->OnLeftUp();
  EXPECT_EQ(Sent().back(), B({88, 22, 5, 1}));
  EXPECT_TRUE(points_->SingleTry);
  // A second press while the result is outstanding is answered with a text instead of another try.
  points_->TryButton->OnLeftUp();
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Upgrade", 2000}));
  Receive(B({88, 34, 2}));
  EXPECT_FALSE(points_->Running);
  EXPECT_EQ(points_->TargetEditor->Text, "5");  // the icon's level + 2
  // A level that fell is proposed again; a result cut short changes nothing.
  points_->TryButton->OnLeftUp();
  // The icon still says +3. The lost level makes that 2, and the next level to try is 3.
  Receive(B({88, 34, 6, 1}));
  EXPECT_EQ(points_->TargetEditor->Text, "3");
  points_->TryButton->OnLeftUp();
  // Without its last byte the result ends the wait, but the run flag stays set and no new target
  // is proposed.
  Receive(B({88, 34, 6}));
  EXPECT_TRUE(points_->Running);
  EXPECT_FALSE(points_->WaitingReply);
  // An unknown code is ignored.
  Receive(B({88, 34, 42}));
  EXPECT_TRUE(points_->Running);
}

TEST_F(PointRun, ARunEndsWhenTheGoalIsReached) {
  Start("5", "4");
  Receive(B({88, 34, 2}));
  player_.Inventory[5].ForgeLevel = 4;  // the item messages bring the new level
  // The sync must follow the change, because the window takes the level from the bag's icon. With
  // the icon at 4 the goal is met, and the next due frame ends the run with four tries unused.
  form_->SyncFromInventory();
  net_.Clock.Advance(1001);
  shown_.clear();
  Frame();
  EXPECT_EQ(shown_,
            (Shown{{"Sword forged to max", 2000}, {"Goal reached", 3000}, {"Stop upgrade", 2000}}));
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_FALSE(points_->Running);
}

TEST_F(PointForgingTest, APotentialRunIsRefusedAtTheMaximumAndForMercenaries) {
  Partner(2, 1, kMercenaryNpc);
  struct Case {
    uint8_t Pet;
    uint8_t Potential;
    const char* Text;
  };
  // Pet 0 stands for the player, whose own potential is tested; pet 2 is the mercenary made above
  // and is refused whatever the potential.
  const Case cases[] = {{0, 10, "Reached max potential"},
                        {2, 0, "Mercenary can't use"},
                        {0, 6, "Cant set less existing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    shown_.clear();
    player_.Potential = c.Potential;
    points_->UseMode = 2;
    points_->PetIndex = c.Pet;
    // StartRun is called without Show, so not even a balance request is sent and the list of
    // bodies can be checked for emptiness.
    points_->StartRun();
    EXPECT_EQ(shown_, (Shown{{c.Text, 2000}}));
    EXPECT_FALSE(points_->Running);
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PointForgingTest, TheLevelIsTheForgeLevelNotTheUpgradeByte) {
  TThing& sword = PutItem(5, kSword, 2);
  // The two levels differ on purpose: reading the wrong one would propose 8 instead of 3.
  sword.PlusLevel = 7;
  form_->SyncFromInventory();
  points_->UseMode = 1;
  points_->FromInventory = 1;
  points_->EquipSlot = 5;
  points_->Show();
  EXPECT_EQ(points_->TargetEditor->Text, "3");
}

TEST_F(PointForgingTest, WornItemsAndPotentialSendTheirOwnBodies) {
  TFollowNpc& pet = Partner(3, 1);
  pet.EquipLooks[3].ItemId = kSword;
  pet.EquipLooks[3].ForgeLevel = 2;
  points_->UseMode = 1;
  points_->PetIndex = 3;
  points_->EquipSlot = 3;
  points_->Show();
  EXPECT_EQ(points_->TargetEditor->Text, "3");
  points_->TryButton->OnLeftUp();
  // Worn items use 23 with the pet and the worn slot, both 3 here, where a bag item uses 22 with
  // its slot alone. Potential, further down, uses 24 with just the pet.
  EXPECT_EQ(Sent().back(), B({88, 23, 3, 3, 1}));
  // The result has to come in before Hide, as an unfinished try would keep the window open. Hiding
  // also clears UseMode, hence the new assignment after it.
  Receive(B({88, 34, 3}));
  points_->Hide();
  points_->UseMode = 2;
  points_->PetIndex = 0;
  player_.Potential = 4;
  points_->Show();
  EXPECT_EQ(points_->TargetEditor->Text, "5");
  points_->TryButton->OnLeftUp();
  EXPECT_EQ(Sent().back(), B({88, 24, 0, 1}));
  // A caged pet is refused before anything goes out.
  Receive(B({88, 34, 4}));
  points_->Hide();
  pet.Caged = 1;
  points_->UseMode = 2;
  points_->PetIndex = 3;
  points_->Show();
  // Counted after Show, whose balance request would otherwise look like a try that got through.
  const size_t sent = Sent().size();
  points_->TryButton->OnLeftUp();
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Cant upgrade pet in cage", 2000}));
  EXPECT_EQ(Sent().size(), sent);
}

TEST_F(PointForgingTest, OnlyItemsWithAForgingBonusCanBeForged) {
  struct Case {
    uint16_t Id;
    bool Accepted;
    Shown Told;
  };
  const Case cases[] = {{kSword, true, {}},
                        {kGun, false, {{"Cant upgrade guns", 1000}}},
                        {kPlain, false, {{"Unable to forge", 1000}}},
                        {9999, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Id);
    shown_.clear();
    EXPECT_EQ(points_->CanForgeItem(c.Id), c.Accepted);
    EXPECT_EQ(shown_, c.Told);
  }
}

TEST_F(PointForgingTest, AnItemThatCanStillBeTradedAsksFirst) {
  // At forge level 0 the sword can still be traded, so the try waits for the question. The +2 and
  // +3 swords of the other tests go straight out.
  PutItem(6, kSword, 0);
  points_->UseMode = 1;
  points_->FromInventory = 1;
  points_->EquipSlot = 6;
  points_->Show();
  points_->TryButton->OnLeftUp();
  EXPECT_EQ(question_.Text, "Forged equipment #Rcan't be traded/#R.\nForge Sword?");
  // The single body is the balance request; the try follows once OK is pressed.
  EXPECT_EQ(Sent().size(), 1u);
  question_.OkClick();
  EXPECT_EQ(Sent().back(), B({88, 22, 6, 1}));
}

}  // namespace
}  // namespace forgetest
