// The forging and potential recovery windows: the tool's and the target's
// marks (only their own are ever cleared), the previews, the refusals and
// the requests 23/159 and 23/163.
#include <string>
#include <string_view>
#include <vector>

#include "actors/figure_links.h"
#include "data/attribute_codes.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "tests/crafting/forging_fixture.h"

namespace forgetest {
namespace {

using RecoveryTest = ForgingTest;

// Records where and with what the card's figure is drawn.
class CardFigureRecorder : public TRoleDrawer {
 public:
  // One drawing call, cut down to the values that tell a creature from a standing pet and a loyal
  // pet from one without loyalty.
  struct Call {
    int32_t Picture, X, Y, Tint;
    uint8_t Hit;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> Calls;
  // Registers itself as the global role drawer for its own lifetime. The destructor takes it out
  // again, so no pointer to a dead recorder stays behind, and two recorders must not overlap.
  CardFigureRecorder() { SetRoleDrawer(this); }
  ~CardFigureRecorder() override { SetRoleDrawer(nullptr); }
  bool DrawRole(std::string_view, int32_t picture, uint8_t, uint8_t&, uint8_t&, THuman& actor,
                uint8_t hit, uint8_t, uint8_t, int32_t, int32_t tint, int32_t, int32_t) override {
    Calls.push_back({picture, actor.ScreenX, actor.ScreenY, tint, hit});
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
  int32_t PictureCount(std::string_view) override { return 1; }
};

TEST_F(RecoveryTest, TheCardDrawsACreatureAsItsRolePictureAndOtherPetsStanding) {
  struct Case {
    const char* name;
    uint32_t npc;
    uint16_t lookNpc;
    int32_t loyalty;
    bool creature;
    int32_t picture;  // creatures only
    int32_t x, tint;
    uint8_t hit;
  };
  const Case cases[] = {
      {"creature, own picture", kCreatureNpc, 0, 5, true, 2000 + 7, 153, 0, 1},
      {"creature, linked class", kCreatureNpc, uint16_t(kClassNpc), 5, true, kClassPicture, 153, 0,
       1},
      {"standing, loyal", kPartnerNpc, 0, 5, false, 0, 130, 0, 1},
      {"standing, no loyalty", kPartnerNpc, 0, 0, false, 0, 130, 0x66666666, 0},
  };
  PutItem(4, kPotentialTool);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pet of the previous case is removed and the count zeroed, so that each case opens the
    // window on a single pet.
    player_.Pets[1].reset();
    player_.PetCount = 0;
    TFollowNpc& pet = Partner(1, 1, c.npc);
    pet.LookNpcId = c.lookNpc;
    pet.BodyPicture = 7;
    pet.SetAttribute(attr::kLoyalty, c.loyalty);
    potential_->OpenWithTool(4, 0);
    // Created after the window is opened and destroyed at the end of each pass, so it holds just
    // the calls of the one Paint below.
    CardFigureRecorder drawn;
    potential_->Paint();
    EXPECT_EQ(potential_->CreatureShown, c.creature);
    ASSERT_FALSE(drawn.Calls.empty());
    const TPoint at = potential_->AbsolutePos();
    const CardFigureRecorder::Call& first = drawn.Calls.front();
    if (c.creature) {
      EXPECT_EQ(first.Picture, c.picture);
    }
    // The figure is placed in screen coordinates, so the window's own position is added to the
    // card's offsets.
    EXPECT_EQ(std::pair(first.X, first.Y), std::pair(at.X + c.x, at.Y + 165));
    EXPECT_EQ(first.Tint, c.tint);
    EXPECT_EQ(first.Hit, c.hit);
    // Away from the robot arena maps the figure is counted in tenths.
    EXPECT_EQ(potential_->Figure->FigureScaleX, 10);
    potential_->Hide();
  }
}

TEST_F(RecoveryTest, AForgedItemShowsAtItsLevelAtZeroAndWithItsStones) {
  PutItem(2, kRecoveryTool);
  PutItem(5, kSword, 0);
  PutItem(6, kSword, 5);
  recover_->OpenWithTool(2);
  EXPECT_TRUE(recover_->Visible);
  EXPECT_EQ(Busy(2), TEquipEnhanceRecoverForm::kBusy);
  recover_->DropItem(5, kSword);
  EXPECT_EQ(shown_, (Shown{{"Cant restore, forge is 0", 2000}}));
  // Slot 0 means no target: the refused sword leaves neither a slot nor a preview to confirm.
  EXPECT_EQ(recover_->TargetSlot, 0);
  recover_->DropItem(6, kSword);
  EXPECT_EQ(recover_->TargetSlot, 6);
  EXPECT_EQ(recover_->TargetIcon->ForgeLevel, 5);
  EXPECT_EQ(recover_->AfterIcon->ForgeLevel, 0);
  EXPECT_EQ(recover_->AfterIcon->ItemId, kSword);
  EXPECT_EQ(recover_->StoneIcon->ItemId, TEquipEnhanceRecoverForm::kStoneItem);
  // The stones shown equal the forge level that is given up, here 5 for the +5 sword.
  EXPECT_EQ(recover_->StoneIcon->Count, 5);
  EXPECT_EQ(Busy(6), TEquipEnhanceRecoverForm::kBusy);
}

TEST_F(RecoveryTest, ASecondForgedItemReplacesTheFirstAndLockedIdsAreRefused) {
  PutItem(2, kRecoveryTool);
  PutItem(6, kSword, 5);
  PutItem(7, kSword, 2);
  PutItem(8, kLockedId, 4);
  recover_->OpenWithTool(2);
  recover_->DropItem(6, kSword);
  recover_->DropItem(7, kSword);
  EXPECT_EQ(recover_->TargetSlot, 7);
  // Replacing the target must release the old slot, or the first sword would stay locked in the
  // bag. The stones follow the new target's level, 2.
  EXPECT_EQ(Busy(6), 0);
  EXPECT_EQ(recover_->StoneIcon->Count, 2);
  recover_->DropItem(8, kLockedId);
  EXPECT_EQ(shown_, (Shown{{"Can't place", 1000}}));
  // The refusal is decided before the old target is let go, so the second sword stays in place.
  EXPECT_EQ(recover_->TargetSlot, 7);
  // An item that no bag slot holds is ignored without a word.
  recover_->DropItem(9, kGun);
  // Still one text, the one from the locked item: slot 9 was never filled.
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(RecoveryTest, OkSendsTheTargetAndTheToolAndCloses) {
  PutItem(2, kRecoveryTool);
  PutItem(6, kSword, 5);
  recover_->OpenWithTool(2);
  recover_->DropItem(6, kSword);
  recover_->OkButton->OnLeftUp();
  // The body holds the id low byte first, then the target's slot 6 and the tool's slot 2. It is
  // the whole list, so opening and dropping send nothing.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 159, kSword & 0xFF, kSword >> 8, 6, 2})}));
  EXPECT_FALSE(recover_->Visible);
  // Unlike the packing window, this one gives up both marks as soon as the request is out, without
  // waiting for an answer.
  EXPECT_EQ(Busy(2), 0);
  EXPECT_EQ(Busy(6), 0);
}

TEST_F(RecoveryTest, AFullBagKeepsTheWindowOpenWithItsTarget) {
  PutItem(2, kRecoveryTool);
  PutItem(6, kSword, 5);
  // The bag is filled before the window opens, yet opening and dropping still work: room is
  // checked when OK is pressed.
  FillGrid();
  recover_->OpenWithTool(2);
  recover_->DropItem(6, kSword);
  recover_->OkButton->OnLeftUp();
  EXPECT_EQ(shown_, (Shown{{"Free at least 1 inventory slot", 2000}}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(recover_->Visible);
  // Nothing was sent, so the target is kept and OK can be pressed again once a slot is free.
  EXPECT_EQ(recover_->TargetSlot, 6);
}

// A window takes off only its own marks: another feature's mark on the old
// tool's slot stays when a tool is used again, and on every slot when the
// potential recovery opens.
TEST_F(RecoveryTest, UsingAToolAgainKeepsTheMarksOfOtherFeatures) {
  PutItem(2, kRecoveryTool);
  PutItem(3, kRecoveryTool);
  PutItem(6, kSword, 5);
  // The window's own mark on the old tool goes when another tool is used.
  recover_->OpenWithTool(2);
  recover_->OpenWithTool(3);
  EXPECT_EQ(Busy(2), 0);
  recover_->OpenWithTool(2);
  EXPECT_EQ(Busy(3), 0);
  recover_->DropItem(6, kSword);
  form_->Icons[2]->BusyKind = 1;  // the compound window took the old tool's slot
  recover_->OpenWithTool(3);
  // The mark is cleared only while it still has the window's own kind. Clearing by slot number
  // alone would free a slot that another window now holds.
  EXPECT_EQ(Busy(2), 1);
  EXPECT_EQ(Busy(3), TEquipEnhanceRecoverForm::kBusy);
  // Choosing another tool also drops the target, whose mark was still the window's own.
  EXPECT_EQ(Busy(6), 0);
  form_->Icons[9]->BusyKind = 5;  // a bank deposit
  PutItem(4, kPotentialTool);
  Partner(3, 1).Potential = 2;
  potential_->OpenWithTool(4, 0);
  EXPECT_EQ(Busy(9), 5);
  EXPECT_EQ(Busy(4), TPotentialRecoverForm::kBusy);
  potential_->Hide();
  EXPECT_EQ(Busy(4), 0);
  EXPECT_EQ(Busy(9), 5);
}

TEST_F(RecoveryTest, PreviousAndNextWrapAroundThePets) {
  Partner(1, 1).Potential = 9;
  Partner(2, 2).Potential = 0;
  Partner(4, 3).Potential = 1;
  PutItem(4, kPotentialTool);
  potential_->OpenWithTool(4, 0);
  potential_->PrevPet();
  // PetIndex counts the pets present from 0, skipping gaps: pets 1, 2 and 4 have the indexes 0, 1
  // and 2. One step back from 0 therefore lands on 2, and one step on returns to 0.
  EXPECT_EQ(potential_->PetIndex, 2);
  potential_->NextPet();
  EXPECT_EQ(potential_->PetIndex, 0);
  // Asserted because the bonus below is read from the loaded pet, the one given potential 9.
  ASSERT_TRUE(potential_->LoadPet(0));
  EXPECT_EQ(PotentialStatBonus(potential_->ShownPotential), 15);
  // A potential past the maximum of 10 yields no bonus.
  EXPECT_EQ(PotentialStatBonus(11), 0);
  // A pet at potential 0 cannot be reset.
  potential_->NextPet();
  potential_->ConfirmClick();
  EXPECT_EQ(shown_, (Shown{{"Potential is 0, cant restore", 2000}}));
}

TEST_F(RecoveryTest, TheConfirmedResetSendsThePetAndTheToolUnlessTheBagIsFull) {
  TFollowNpc& pet = Partner(3, 1);
  pet.Potential = 4;
  PutItem(4, kPotentialTool);
  FillGrid();
  potential_->OpenWithTool(4, 0);
  potential_->ConfirmClick();
  EXPECT_EQ(question_.Text, "Want to Dot reset potential?");
  question_.OkClick();
  // Room in the bag is checked after the question is confirmed, so a full bag does not stop the
  // question from appearing.
  EXPECT_EQ(shown_, (Shown{{"Free at least 1 inventory slot", 2000}}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(potential_->Visible);
  // Slot 50 is emptied both in the inventory and in the grid, which keep separate records of the
  // bag and have to agree.
  player_.Inventory[50] = TThing(50);
  form_->Grid->RemoveItem(50, 1);
  potential_->ConfirmClick();
  question_.OkClick();
  EXPECT_EQ(
      Sent(),
      (std::vector<std::string>{B({23, 163, kPotentialTool & 0xFF, kPotentialTool >> 8, 3, 4})}));
  EXPECT_FALSE(potential_->Visible);
  EXPECT_EQ(Busy(4), 0);
}

}  // namespace
}  // namespace forgetest
