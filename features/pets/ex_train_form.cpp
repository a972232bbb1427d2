// Extra training: the checks before an extra training item is used on the
// pet, the pet's values and the gains told as they arrive.
#include "features/pets/ex_train_form.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/follow_npc.h"
#include "data/attribute_codes.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "features/pets/pet_chose_form.h"
#include "features/pets/pet_class_menu.h"
#include "features/pets/pet_training_draw.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

// Shows one pet's values for extra training and uses the training item or a refreshing drink on
// it. Whoever opens the window sets PetSlot first; Show then remembers the pet's level and
// experience, and later paints compare against them to tell the gains. The clicks only check and
// hand the item to ThingManage, so results become visible when the pet's fields change. Paint also
// decides whether training is open, swapping the button for a picture while the limits are
// reached.
TOq_exTrainForm* ExTrainForm = nullptr;
TOq_exTrainHelp* ExTrainHelp = nullptr;

namespace {

constexpr uint32_t kExWhite = 0xFFFFFF;
constexpr int32_t kExRefusalMs = 2000;
constexpr uint8_t kExTired = 100;

void ExText(int32_t x, int32_t y, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, kExWhite, 0, 466, 16, text);
}

void ExDrawPic(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  // A picture that isn't in the database gives a negative index and is skipped, so names used here
  // must have been loaded before.
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

// The icon is created with the window as its parent. Without an item table it gets picture index
// -1 and no hint.
TComImage* ExItemIconAt(TFq_GrBasic* parent, int32_t x, int32_t y, uint16_t item) {
  auto* icon = new TComImage(parent);
  icon->SetPicture("", x, y, 32, 32, true, 0, 0, 32, 32);
  icon->Draggable = 0;
  icon->ItemId = item;
  icon->PictureIndex = ItemTable ? ItemTable->GetPictureIndex(item) : -1;
  if (ItemTable) icon->SetHint(ItemTable->GetName(item));
  return icon;
}

}  // namespace

TOq_exTrainForm::TOq_exTrainForm() {
  ClassTag = "TOq_exTrainForm";
  // Its refusals and gains come in boxes that draw only marked windows.
  ShowWhenRestricted = true;
  PixelHitTest = false;
  SetPicture("Form_exTrain_2", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SmallCloseButton =
      NewActionButton(this, "Btn_Close_S_1", 238, 23, 17, 17, [this] { CloseClick(); });
  CloseButton = NewActionButton(this, "Btn_Close_2", 135, 244, 67, 25, [this] { CloseClick(); });
  TrainButton = NewActionButton(this, "btn_exTrain_1", 63, 244, 67, 25, [this] { TrainClick(); });
  ItemIcon = ExItemIconAt(this, 210, 149, kItem);
  // The icon runs the same checks as the button and still answers while the button is hidden.
  ItemIcon->OnLeftUp = [this] { TrainClick(); };
  DrinkIcon = ExItemIconAt(this, 203, 196, TOq_PetClsMenu::kDrink);
  // Replaces the item name that ExItemIconAt set as the hint.
  DrinkIcon->SetHint("Use refreshing drink");
  DrinkIcon->OnLeftUp = [this] { UseDrinkClick(); };
  // Loads the picture for closed training ahead of time, since ExDrawPic only looks names up and
  // would draw nothing.
  if (PicDB) PicDB->IndexOrLoad("btn_exTrain_2");
  Visible = false;
}

TOq_exTrainForm::~TOq_exTrainForm() {
  if (ExTrainForm == this) ExTrainForm = nullptr;
}

// Slots count from 1, so the initial PetSlot of 0 means no pet. The player keeps ownership;
// callers fetch the pointer anew each time and must expect null.
TFollowNpc* TOq_exTrainForm::Pet() const {
  if (!LocalPlayer || PetSlot < 1 || PetSlot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[PetSlot].get();
}

int32_t TOq_exTrainForm::TrainingsLeft(uint8_t Taken) {
  // Computed with signed values, so 2 taken leaves 4 and 8 taken gives max(0, -2) = 0.
  return std::max(0, int32_t(kDailyMax) - int32_t(Taken));
}

// The skill record names the key under which the player's grade is stored. A missing player, table
// or record, or a key of 0 or past the grades, gives no bonus. With a grade of 12 and a maximum of
// 10 the result would be 10.
int32_t TOq_exTrainForm::SkillBonus() {
  if (!LocalPlayer || !SkillTable) return 0;
  const tables::RecordView r = SkillTable->RecordOf(kBonusSkill);
  if (!r.Data) return 0;
  const uint16_t key = r.U16(tables::skill_field::Key);
  if (key == 0 || key >= LocalPlayer->SkillGrades.size()) return 0;
  return std::min<int32_t>(LocalPlayer->SkillGrades[key], r.U8(tables::skill_field::MaxGrade));
}

// Without a pet this is false, so it can't stand in for a check that a pet exists.
bool TOq_exTrainForm::TrainingClosed() const {
  const TFollowNpc* pet = Pet();
  return pet && (pet->ExtraTraining >= kDailyMax || pet->Fatigue >= kExTired);
}

void TOq_exTrainForm::Show() {
  const TFollowNpc* pet = Pet();
  if (pet) {
    // Sets the starting point for TellGains; otherwise the values of a pet shown earlier would
    // count as this one's past.
    RememberedLevel = uint8_t(pet->GetAttribute(attr::kLevel));
    RememberedExp = uint32_t(pet->GetAttribute(attr::kExp));
  }
  TFq_FixedForm::Show();
  if (pet) CopyPetToDisplayFigure2(*pet);
}

void TOq_exTrainForm::CloseClick() {
  Hide();
  // The choice window goes with it on both close buttons; a plain Hide leaves that window alone.
  if (PetChoseForm2) PetChoseForm2->Hide();
}

void TOq_exTrainForm::TrainClick() {
  const TFollowNpc* pet = Pet();
  if (!pet || !LocalPlayer) return;
  const auto say = [](const std::string& text) { ShowTimedMessage(text, kExRefusalMs); };
  // Equal levels pass: a level 50 player may train a level 50 pet but not a level 51 one.
  if (LocalPlayer->GetAttribute(attr::kEffectiveLevel) < pet->GetAttribute(attr::kLevel))
    return say(PetTrainingLevelRefusal(pet->Name));
  if (pet->ExtraTraining >= kDailyMax) return say("Daily training max. ");
  if (pet->Fatigue >= kExTired) return say(PetTrainingFatigueRefusal(pet->Name));
  // The stronger item is used up first and the plain one only when none is found. Slot 0 means not
  // found, and the refusal then names the plain item.
  uint8_t slot = PetTrainingItemSlot(kStrongItem);
  if (slot == 0) slot = PetTrainingItemSlot(kItem);
  if (slot == 0)
    return say("Don't have " + (ItemTable ? ItemTable->GetName(kItem) : std::string()));
  // The pet is named by its place in the list, not by PetSlot.
  if (ThingManage) ThingManage->UseItem(slot, 1, pet->ListOrder, 1, 0);
}

// Unlike training, the drink has no level, daily or fatigue test, so it stays usable when training
// is closed by fatigue.
void TOq_exTrainForm::UseDrinkClick() {
  const TFollowNpc* pet = Pet();
  if (!pet) return;
  uint8_t slot = PetTrainingItemSlot(TOq_PetClsMenu::kStrongDrink);
  if (slot == 0) slot = PetTrainingItemSlot(TOq_PetClsMenu::kDrink);
  if (slot == 0) return ShowTimedMessage("No Refresh Drink", kExRefusalMs);
  if (ThingManage) ThingManage->UseItem(slot, 1, pet->ListOrder, 0, 0);
}

void TOq_exTrainForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  // The mark is cleared on each paint and set again below only while training is closed, so it
  // disappears by itself once the pet may train again.
  ItemIcon->Attribute6 = 0;
  DrinkIcon->Count = PetTrainingItemCount(TOq_PetClsMenu::kStrongDrink, TOq_PetClsMenu::kDrink);
  ItemIcon->Count = PetTrainingItemCount(kItem, kStrongItem);
  const TFollowNpc* pet = Pet();
  // Also protects the three calls below, which use the pet without testing it for null.
  if (!pet) return;
  DrawStats();
  DrawPetDetail();
  TellGains();
  // Undoes the hiding from an earlier paint; without it the button would stay away after training
  // reopens.
  TrainButton->Visible = ItemIcon->Visible = true;
  if (!TrainingClosed()) return;
  // The icon keeps answering with the refusals under its mark.
  ItemIcon->Attribute6 = 1;
  const TPoint at = AbsolutePos();
  // Drawn at the button's own position, taking the place of the hidden control.
  ExDrawPic("btn_exTrain_2", at.X + 63, at.Y + 244);
  TrainButton->Visible = false;
}

// Runs on each paint with a pet, so a gain is noticed as soon as the pet's fields have changed.
void TOq_exTrainForm::TellGains() {
  const TFollowNpc* pet = Pet();
  const uint32_t exp = uint32_t(pet->GetAttribute(attr::kExp));
  const uint8_t level = uint8_t(pet->GetAttribute(attr::kLevel));
  std::string told;
  // Only a rise is told: from 1000 to 1250 the text says 250. Moving the remembered value up
  // afterwards keeps the next paint from telling it again.
  if (exp > RememberedExp) {
    told = pet->Name + " EXP gained: " + std::to_string(exp - RememberedExp);
    ShowTimedMessage(told, kExRefusalMs);
    RememberedExp = exp;
  }
  // The text repeats the experience line collected above, so that a level gained together with
  // experience shows both in one message.
  if (level > RememberedLevel) {
    ShowTimedMessage(told + "\r" + pet->Name + " leveled up " + std::to_string(level),
                     kExRefusalMs);
    RememberedLevel = level;
  }
}

void TOq_exTrainForm::DrawStats() {
  const TFollowNpc* pet = Pet();
  const TPoint at = AbsolutePos();
  // The same share feeds the bar and the percentage, so the two can't disagree.
  const double f = PetTrainingExpShare(uint32_t(pet->GetAttribute(attr::kExp)),
                                       uint8_t(pet->GetAttribute(attr::kLevel)),
                                       uint8_t(pet->GetAttribute(attr::kCurve)));
  PetTrainingBar(at.X + 166, at.Y + 67, f);
  DrawTrainingPercent(at.X + 165, at.Y + 65, f);
  const int32_t codes[] = {attr::kStr, attr::kCon, attr::kInt, attr::kWis, attr::kAgi};
  const int32_t v = SkillBonus();
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t y = at.Y + 79 + 14 * i;
    DrawTrainingNumber(at.X + 165, y, pet->GetAttribute(codes[i]));
    // The first value, Str, gets the whole bonus and the other four half, rounded down. A bonus of
    // 5 shows +5 and then +2 four times; a bonus of 1 shows only +1 at Str, since half of it is 0
    // and is skipped.
    const int32_t bonus = i == 0 ? v : v / 2;
    if (bonus < 1) continue;
    ExText(at.X + 195, y - 3, "+");
    DrawTrainingNumber(at.X + 205, y, bonus);
  }
  DrawTrainingNumber(at.X + 175, at.Y + 168, TrainingsLeft(pet->ExtraTraining));
}

void TOq_exTrainForm::DrawPetDetail() {
  const TFollowNpc* pet = Pet();
  const TPoint at = AbsolutePos();
  int32_t y = at.Y + 160;
  // Each call moves y down 18 for the next row, so the bars lie at 197 and 215 below the window's
  // top. Dividing by 100.0 keeps the fraction: 45 fills 0.45 of the bar.
  const auto row = [&](int32_t value) {
    PetTrainingBar(at.X + 91, y + 37, value / 100.0);
    Tju_Chinese::DrawText12(at.X + 176, y + 35, 0, kExWhite, 0, 0, 0, std::to_string(value));
    y += 18;
  };
  row(pet->Fatigue);
  // The second row appears only for pets with a companion index other than 0; the rest keep just
  // the fatigue bar.
  if (CompanionIndexOfId(pet->CharId) != 0 && LocalPlayer)
    row(LocalPlayer->PetTableValue(pet->CharId, 6));
  DrawPetTrainingHead(*pet, at.X + 24, at.Y + 43);
  ExDrawPic("Main_Word_Lv", at.X + 34, at.Y + 148);
  DrawTrainingLevel(at.X + 36, at.Y + 148, pet->GetAttribute(attr::kLevel));
}

// A fixed page with two buttons that both only hide it. They need no fields, as nothing addresses
// them after construction.
TOq_exTrainHelp::TOq_exTrainHelp() {
  ClassTag = "TOq_exTrainHelp";
  ShowWhenRestricted = true;
  PixelHitTest = false;
  SetPicture("Form_exTrain_3", (int32_t(ScreenWidth) - 309) / 2, (int32_t(ScreenHeight) - 281) / 2,
             309, 281, true, 0, 0, 309, 281);
  Movable = false;
  NewActionButton(this, "Btn_Close_S_1", 287, 23, 17, 17, [this] { Hide(); });
  NewActionButton(this, "Btn_Close_1", 113, 252, 88, 25, [this] { Hide(); });
  Visible = false;
}

TOq_exTrainHelp::~TOq_exTrainHelp() {
  if (ExTrainHelp == this) ExTrainHelp = nullptr;
}
