// The pet training windows: the class room's refusals, periods and result
// play, its request body, the trainings left, and the model change's
// request and answer.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/light.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/pets/body_off_form.h"
#include "features/pets/ex_train_form.h"
#include "features/pets/pet_chose_form.h"
#include "features/pets/pet_class_menu.h"
#include "features/pets/pet_training_draw.h"
#include "features/pets/pet_training_messages.h"
#include "fixtures/table_writers.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;
namespace nf = tables::npc_field;

constexpr uint16_t kTibby = 12002, kPuff = 40519, kFluff = 40520, kOddShape = 40522;

// Wires one player, the class room and the model change window to the globals the message handlers
// and windows use. The NPC table holds just the few records the tests need, so an id outside it
// stands for a missing record.
class PetTrainingTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, kTibby);
    // Puff and Fluff have the same kind and byte 56, so one can take the other's model. The odd
    // shape below differs from them in both.
    for (const uint16_t id : {kPuff, kFluff})
      npcs.Add().U16(nf::Id, id).U8(nf::Kind, 11).U8(nf::Byte56, 1).U8(nf::Byte105, 1);
    npcs.Add().U16(nf::Id, kOddShape).U8(nf::Kind, 12).U8(nf::Byte56, 2);
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;
    LocalPlayer = &player_;
    // Pets made by Pet() have level 5, well under 50, so the level refusal appears only where a
    // test raises a pet to 51.
    player_.SetAttribute(attr::kLevel, 50);
    player_.SetAttribute(attr::kEffectiveLevel, 50);
    PetClsMenu = &room_;
    BodyOffForm = &change_;
  }
  void TearDown() override {
    BodyOffForm = nullptr;
    PetClsMenu = nullptr;
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }
  TFollowNpc& Pet(uint8_t slot, uint16_t id, const std::string& name) {
    EXPECT_TRUE(player_.AddPetToSlot(slot, id));
    TFollowNpc& pet = *player_.Pets[slot];
    pet.Name = name;
    pet.SetAttribute(attr::kLevel, 5);
    return pet;
  }
  // Hands over the collected texts and empties the list, so each check sees only what was shown
  // since the previous call.
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }

  TFNpc npcTable_;
  TPlayer player_{-1};
  nettest::NetSession net_{{RegisterPetTrainingMessages}};
  TOq_PetClsMenu room_;
  TOq_BodyOffForm change_;
  Lines shown_;
  // Declared after shown_, so it is destroyed before the list its callback writes to.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t) { shown_.push_back(text); }};
};

TEST(PetTrainingTexts, RefusalsAreCutAsTheGameCutsThem) {
  // The two characters lost are the full stop and the space before "Can't": the level phrase goes
  // from 31 characters to 29, the fatigue phrase from 27 to 25.
  const struct {
    std::string Name, Level, Fatigue;
  } cases[] = {
      {"Tibby", "Tibby's EXP higher. Can't train ", "Tibby fatigued. Can't train "},
      // 16 characters: the first phrase loses its last two.
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP's EXP higherCan't train ",
       "ABCDEFGHIJKLMNOP fatiguedCan't train "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PetTrainingLevelRefusal(c.Name), c.Level);
    EXPECT_EQ(PetTrainingFatigueRefusal(c.Name), c.Fatigue);
  }
  // Trainings left never go below 0; the last level fills no bar.
  EXPECT_EQ(TOq_exTrainForm::TrainingsLeft(2), 4);
  // Six trainings are allowed, so 2 used leave 4, and 9 used give 0 instead of -3.
  EXPECT_EQ(TOq_exTrainForm::TrainingsLeft(6), 0);
  EXPECT_EQ(TOq_exTrainForm::TrainingsLeft(9), 0);
  EXPECT_EQ(PetTrainingExpShare(500, 255, 0), 0.0);  // no level above 255
}

TEST_F(PetTrainingTest, ThreeCoursesGoOutAsOneRequestAndAFourthChangesNothing) {
  Pet(2, kTibby, "Tibby");
  room_.PetSlot = 2;
  room_.Show();
  // The fourth click, course 2, comes when three are chosen and is dropped. The courses are kept
  // from index 1 in the order clicked, so Courses[3] is 6, and the request carries the pet's id
  // low byte first and then 1, 3, 6.
  for (const int course : {1, 3, 6, 2})
    room_.CourseClick(course);
  EXPECT_EQ(room_.ChosenCount, 3);
  EXPECT_EQ(room_.Courses[3], 6);
  EXPECT_TRUE(room_.CheckPanel->Visible);
  room_.ConfirmClick();
  EXPECT_EQ(net_.Sent(), Lines{B({23, 138, kTibby & 0xFF, kTibby >> 8, 1, 3, 6})});
}

TEST_F(PetTrainingTest, ClicksAreRefusedInOrderForLevelFatigueAndFullCourses) {
  TFollowNpc& pet = Pet(1, kTibby, "Tibby");
  room_.PetSlot = 1;
  room_.Show();
  pet.SetAttribute(attr::kLevel, 51);
  // Column 4 of the partner's row is the fatigue. The pet is now both too high in level and
  // fatigued, so the first click shows that the level is checked first; the second, at level 5,
  // reaches the fatigue check.
  player_.PartnerTable[CompanionIndexOfId(kTibby)][4] = 100;  // fatigue
  room_.CourseClick(1);
  pet.SetAttribute(attr::kLevel, 5);
  room_.CourseClick(1);
  player_.PartnerTable[CompanionIndexOfId(kTibby)][4] = 0;
  // Course 2 trains column 7, as course 1 trains column 6 in the result test below. A column at
  // 100 refuses its own course, and none of the three refused clicks adds to ChosenCount.
  player_.PartnerTable[CompanionIndexOfId(kTibby)][7] = 100;  // Shoot
  room_.CourseClick(2);
  EXPECT_EQ(Shown(), (Lines{"Tibby's EXP higher. Can't train ", "Tibby fatigued. Can't train ",
                            "Shoot at max"}));
  EXPECT_EQ(room_.ChosenCount, 0);
}

TEST_F(PetTrainingTest, AResultIsAppliedOncePerPeriodAndCapsAtAHundred) {
  Pet(1, kTibby, "Tibby");
  player_.PartnerTable[CompanionIndexOfId(kTibby)][6] = 99;  // Military
  player_.PartnerTable[CompanionIndexOfId(kTibby)][4] = 95;  // fatigue
  room_.PetSlot = 1;
  room_.Show();
  // Index 0 is unused: the courses of the three periods stand at 1 to 3, as CourseClick would
  // store them.
  room_.Courses = {0, 1, 2, 3};
  // The body is a lead byte and one result for each of three periods. The length is given
  // explicitly because a result may be 0, and a string built from the literal alone would end
  // there.
  room_.RevClassResult(std::string("\xF3\x02\x00", 3));  // short: ignored
  EXPECT_FALSE(room_.ClassRunning);
  room_.RevClassResult(std::string("\xF3\x02\x00\x01", 4));
  ASSERT_TRUE(room_.ClassRunning);
  // A period lasts 4000 ms and its result counts only after more than 2000 ms of it, so 2000 still
  // shows the old value and 2001 the new one. The step at 3000 falls in the same period.
  room_.StepClass(2000);  // before the step: nothing applied
  EXPECT_EQ(room_.Shown[0], 99);
  room_.StepClass(2001);
  room_.StepClass(3000);
  EXPECT_EQ(room_.Shown[0], 100);  // 99 + improved, never 101
  EXPECT_EQ(room_.Shown[6], 100);  // 95 + 5, capped
  // Three periods of 4000 ms make 12000, and the class ends only beyond that. Ending it also
  // clears the number of chosen courses.
  room_.StepClass(12000);          // exactly the end: the class still runs
  EXPECT_TRUE(room_.ClassRunning);
  room_.StepClass(12001);
  EXPECT_FALSE(room_.ClassRunning);
  EXPECT_EQ(room_.ChosenCount, 0);
}

// Each period plays the course's light and the pet's (named by the pet's
// byte 105, taken from the shared display figure) as nine frames of 450 ms;
// the end of the class clears them and frees the figure.
TEST_F(PetTrainingTest, ThePeriodLightsFollowTheCourseTheResultAndThePetsBody) {
  Pet(1, kPuff, "Puff");
  room_.PetSlot = 1;
  room_.Show();
  ASSERT_NE(DisplayFigure2, nullptr);
  EXPECT_EQ(DisplayFigure2->CharId, kPuff);
  EXPECT_EQ(DisplayFigure2->Name, "Puff");
  EXPECT_FALSE(DisplayFigure2Busy);
  room_.Courses = {0, 2, 3, 1};
  room_.RevClassResult(std::string("\xF3\x01\x00\x02", 4));
  EXPECT_TRUE(DisplayFigure2Busy);
  // Courses 2, 3, 1 meet results 1, 0, 2: a result of 0 picks the picture ending in F, the others
  // the one ending in S. The 1 in "H1" is Puff's byte 105. Nine frames of 450 ms make 4050 ms,
  // just over the 4000 ms of a period.
  const struct {
    uint32_t T;
    std::string Course, Pet;
  } periods[] = {
      {100, "CMv2_PS", "CMv2_H1S"}, {4100, "CMv3_PF", "CMv3_H1F"}, {8100, "CMv1_PS", "CMv1_H1S"}};
  for (const auto& p : periods) {
    room_.StepClass(p.T);
    EXPECT_EQ(room_.PeriodLights[0]->PictureName, p.Course) << p.T;
    EXPECT_EQ(room_.PeriodLights[1]->PictureName, p.Pet) << p.T;
    EXPECT_EQ(room_.PeriodLights[1]->FrameCount, 9);
    EXPECT_EQ(room_.PeriodLights[1]->Interval, 450);
    EXPECT_FALSE(room_.PeriodLights[1]->Additive);
  }
  room_.StepClass(12001);
  EXPECT_EQ(room_.PeriodLights[0]->FrameCount, 0);
  EXPECT_FALSE(DisplayFigure2Busy);
}

TEST_F(PetTrainingTest, AHiddenRoomKeepsTheResultsAndStartsNoClass) {
  // The room was never shown here. The results are still stored, again from index 1, so Results[3]
  // is the body's last byte.
  room_.PetSlot = 0;
  room_.RevClassResult(std::string("\xF3\x01\x01\x01", 4));
  EXPECT_EQ(room_.Results[3], 1);
  EXPECT_FALSE(room_.ClassRunning);
  EXPECT_TRUE(room_.PendingMessage.empty());
}

TEST_F(PetTrainingTest, TheModelChangeSendsBothIdsAndTheAnswerChangesTheTarget) {
  Pet(1, kPuff, "Puff");
  Pet(2, kFluff, "Fluff");
  // The 9 given here goes out as the byte before the two ids. The target's id comes first and the
  // design's second, each low byte first.
  change_.OpenFor(9);
  change_.NextTarget();
  EXPECT_EQ(change_.Target.Slot, 1);
  change_.NextDesign();  // skips the target's pet
  EXPECT_EQ(change_.Design.Slot, 2);
  change_.NextDesign();  // the only other pet: none
  EXPECT_EQ(change_.Design.Slot, 0);
  // The design goes round through "none": slot 2, then 0, then 2 again, so this step is needed to
  // have a design to send.
  change_.NextDesign();
  change_.SendModelChange();
  EXPECT_EQ(net_.Sent(),
            Lines{B({23, 179, 9, kPuff & 0xFF, kPuff >> 8, kFluff & 0xFF, kFluff >> 8})});
  net_.ClearSent();
  // A design whose model has another shape is refused.
  player_.Pets[2]->LookNpcId = kOddShape;
  // Slot 2 still has Fluff's own id, which suited a moment ago. The refusal therefore comes from
  // LookNpcId, the model the design pet wears now.
  change_.SendModelChange();
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(Shown(), Lines{"Unsuitable shape function"});

  // The answer names the pet by id and then its new model, both low byte first, so it finds its
  // pet without using the window's chosen slots.
  const auto answer = [&](uint16_t id, uint16_t model) {
    net_.Connect.DispatchMessage(107, B({1, id & 0xFF, id >> 8, model & 0xFF, model >> 8}));
  };
  answer(kOddShape, kFluff);  // a pet the player lacks: ignored
  answer(kPuff, 41000);       // a model the table lacks: ignored
  EXPECT_TRUE(change_.Visible);
  // A LookNpcId of 0 means no model was changed. The two ignored answers leave both the pet and
  // the open window as they were.
  EXPECT_EQ(player_.Pets[1]->LookNpcId, 0);
  answer(kPuff, kFluff);
  EXPECT_EQ(player_.Pets[1]->LookNpcId, kFluff);
  EXPECT_FALSE(change_.Visible);
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(PetTrainingTest, TheChoicesListOnlyTheirPetsAndAPickTakesTheHigherSlot) {
  // This table replaces the one from SetUp, so that both choices meet pets that qualify and pets
  // that don't. The class choice takes slots 1 and 5; the extra choice takes 4 and 6, the pets
  // whose records have byte 105 set.
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().U16(nf::Id, kTibby);
  npcs.Add().U16(nf::Id, 12004).U8(nf::PartnerForm, 1);  // an attack style: no class
  npcs.Add().U16(nf::Id, 12011);
  npcs.Add().U16(nf::Id, 12009);
  npcs.Add().U16(nf::Id, 12052).U8(nf::Byte105, 1);
  npcs.Add().U16(nf::Id, kPuff).U8(nf::Kind, 11).U8(nf::Byte105, 1);
  tables::ListNoticeSink notices;
  npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
  Pet(1, kTibby, "Tibby");
  Pet(2, 12004, "Kiki");
  Pet(3, 12011, "Odd");
  Pet(4, 12052, "Lulu");
  // The pet is added under another id and renumbered afterwards, which gives the player two pets
  // with Tibby's id.
  Pet(5, 12009, "Tibby2").CharId = kTibby;  // a second pet of one id
  Pet(6, kPuff, "Puff");
  for (uint8_t slot = 1; slot <= 6; ++slot)
    player_.Pets[slot]->ListOrder = slot;
  TOq_PetChoseForm classes;
  TOq_PetChoseForm2 extra;
  std::array<uint8_t, 10> slots{};
  int32_t count = 0;
  ASSERT_TRUE(classes.QualifyingSlots(slots, count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(slots[0], 1);
  EXPECT_EQ(slots[1], 5);
  ASSERT_TRUE(extra.QualifyingSlots(slots, count));
  EXPECT_EQ(count, 2);  // Lulu and Puff
  // Both of Tibby's lines open the pet of the higher slot.
  classes.Ids = {kTibby, kTibby};
  // A line knows only its pet's id, so with two pets of one id both lines lead to slot 5. A line
  // outside the list gives 0, which is no slot.
  EXPECT_EQ(classes.SlotOfLine(0), 5);
  EXPECT_EQ(classes.SlotOfLine(1), 5);
  EXPECT_EQ(classes.SlotOfLine(11), 0);
  // A pet without its NPC record stops the walk.
  player_.Pets[2]->CharId = 41999;
  // The walk goes by list order: slot 1 is counted, slot 2 has no record, and the result is false
  // with count left at 1. A caller must check the result before it uses the slots.
  EXPECT_FALSE(classes.QualifyingSlots(slots, count));
  EXPECT_EQ(count, 1);
  // The extra training choice opens only with a pet to train.
  for (uint8_t slot : {4, 6})
    player_.Pets[slot].reset();
  extra.Show();
  EXPECT_FALSE(extra.Visible);
  EXPECT_EQ(Shown(), Lines{"Can't be trained"});
}

// The checks run in the order level, daily limit, fatigue, item. Each click leaves the later
// obstacles in place or clears only the earlier ones, so the texts prove the order.
TEST_F(PetTrainingTest, TrainingIsRefusedInOrderAndUsesTheStrongerItemFirst) {
  TFollowNpc& pet = Pet(1, kPuff, "Puff");
  pet.ListOrder = 1;
  TOq_exTrainForm form;
  form.PetSlot = 1;
  pet.SetAttribute(attr::kLevel, 51);
  // Six trainings use up the day, while the level of 51 also forbids training. Only the level text
  // appears for the first click.
  pet.ExtraTraining = 6;
  form.TrainClick();  // the level before the daily limit
  pet.SetAttribute(attr::kLevel, 5);
  form.TrainClick();
  EXPECT_TRUE(form.TrainingClosed());
  pet.ExtraTraining = 2;
  pet.Fatigue = 100;
  form.TrainClick();
  pet.Fatigue = 0;
  EXPECT_FALSE(form.TrainingClosed());
  form.TrainClick();  // no item in the bag
  EXPECT_EQ(Shown(), (Lines{"Puff's EXP higher. Can't train ", "Daily training max. ",
                            "Puff fatigued. Can't train ", "Don't have "}));
  // Slot 0 means that the bag does not hold the item, which is why the last click ended with
  // "Don't have ".
  EXPECT_EQ(PetTrainingItemSlot(TOq_exTrainForm::kItem), 0);
}

}  // namespace
