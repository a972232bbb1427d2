// The pet class room: courses chosen for three periods, the request that
// starts the class, and the twelve-second play of the server's results.
#include "features/pets/pet_class_menu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/light.h"
#include "actors/pattern.h"
#include "battle/ui/battle_head_form.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/pets/pet_chose_form.h"
#include "features/pets/pet_training_draw.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "player/player.h"
#include "text/chinese.h"

// Runs one pet through a class of three periods, from choosing courses to playing the results.
// Course clicks fill the schedule, the third one raises the confirm panel, and confirming sends a
// request; nothing plays until RevClassResult stores the three results and starts the clock. From
// then on Paint drives StepClass with the elapsed time, which draws the current period and applies
// its result to the shown values. Those values are a prediction kept apart from the player's pet
// table, which is read again at the next Show. The pet is looked up by slot on each use, so it may
// vanish midway.
TOq_PetClsMenu* PetClsMenu = nullptr;

namespace {

constexpr uint32_t kClsWhite = 0xFFFFFF;
constexpr int32_t kClsRefusalMs = 2000;
constexpr int32_t kPendingMs = 6000;
constexpr uint8_t kClsCap = 100;
// Pet-table values: fatigue, hate, then the six courses from 7.
constexpr int32_t kFatigueValue = 5;
constexpr int32_t kHateValue = 6;
constexpr int32_t kFirstCourseValue = 7;
constexpr const char* kCourseNames[] = {"Military", "Shoot", "Fight", "Fencing", "Theo", "Magic"};
constexpr const char* kResultWords[] = {"failed", "successfully", "improved"};
// The light offsets of each course (X1, Y1, X2, Y2).
constexpr int32_t kLightSpots[6][4] = {{1, 34, 48, 34},    {-3, 44, -3, 44},   {-14, 51, 34, 51},
                                       {-12, 41, -12, 41}, {-11, 38, -11, 38}, {29, 40, -65, 39}};

// Counts bytes, not characters; shorter text passes unchanged.
std::string ClsCut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

int32_t ClsPicIndex(const char* name) {
  return PicDB ? PicDB->IndexOrLoad(name) : -1;
}

void ClsDrawPic(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t i = PicDB->IndexOfName(name);
  if (i >= 0) PicDB->Draw(i, x, y, true, 0);
}

void ClsText(int32_t x, int32_t y, const std::string& text, int32_t wrap = 200) {
  Tju_Chinese::DrawText(x, y, 0, kClsWhite, 0, wrap, 16, text);
}

}  // namespace

// The fixed part after the name takes 15 bytes, so a name of up to 14 survives whole; a longer one
// eats into the words that follow it. The first cut leaves 29 at most and the ending adds 12,
// which is exactly 41.
std::string PetTrainingLevelRefusal(const std::string& Name) {
  return ClsCut(ClsCut(Name + "'s EXP higher. ", 29) + "Can't train ", 41);
}

// Here the fixed part is 11 bytes, so 14 is again the longest name that keeps the text whole (14 +
// 11 = 25). With the ending it reaches 37, inside the outer limit.
std::string PetTrainingFatigueRefusal(const std::string& Name) {
  return ClsCut(ClsCut(Name + " fatigued. ", 25) + "Can't train ", 41);
}

// The lowest matching slot wins, so a stack in slot 3 is used before one in slot 20.
uint8_t PetTrainingItemSlot(uint16_t ItemId) {
  if (!LocalPlayer) return 0;
  for (uint8_t s = 1; s <= 50; ++s)
    if (LocalPlayer->Inventory[s].ItemId == ItemId) return s;
  return 0;
}

int32_t PetTrainingItemCount(uint16_t A, uint16_t B) {
  if (!LocalPlayer) return 0;
  int32_t n = 0;
  for (uint8_t s = 1; s <= 50; ++s) {
    const TThing& t = LocalPlayer->Inventory[s];
    // The test for 0 keeps empty slots out even if a caller passes 0 as one of the ids. Passing
    // the same id twice does not count a stack twice.
    if (t.ItemId != 0 && (t.ItemId == A || t.ItemId == B)) n += t.Count;
  }
  return n;
}

// Borrows the one shared head panel: figure, place and drawing are set in one go, so nothing has
// to be kept between calls, but whatever the panel held before is replaced.
void DrawPetTrainingHead(const TFollowNpc& Pet, int32_t X, int32_t Y) {
  THv_BattleHeadForm* head = BattleHeadForm;
  if (!head || !NpcTable) return;
  const tables::RecordView r = NpcTable->RecordOf(Pet.CharId);
  // Without its picture the panel would show the figure it drew last.
  if (!r.Data || r.U16(94) == 0) {
    Tju_Chinese::DrawText(X + 40, Y + 90, 0, kClsWhite, 0, 100, 16, Pet.Name);
    return;
  }
  TPattDigits look;
  look.fill(4);
  SeparatePatt(look, r.I32(18), 1, 255);
  SeparatePatt(look, r.I32(22), 2, 255);
  SeparatePatt(look, r.I32(26), 3, 255);
  head->SetFigure(r.U16(94), 3, true, look, Pet.Name);
  head->SetPosition(X, Y);
  head->DrawFigure(false);
}

void PetTrainingBar(int32_t X, int32_t Y, double Share) {
  if (!PicDB) return;
  const int32_t empty = PicDB->IndexOfName("Main_Empty");
  if (empty >= 0) PicDB->Draw(empty, X - 1, Y - 1, true, 0);
  const int32_t bar = PicDB->IndexOfName("Main_Exp");
  // Written as a negated comparison so that NaN also leaves the bar empty.
  if (bar < 0 || !(Share > 0)) return;
  // Rounded up, so a small positive share still shows: on a bar 60 pixels wide, 0.01 gives 0.6 and
  // draws 1 pixel. Shares above 1 are held to the full width.
  const int32_t w = int32_t(std::ceil(PicDB->PicWidth(bar) * std::min(Share, 1.0)));
  PicDB->DrawRect(bar, X, Y, TRect{0, 0, w, PicDB->PicHeight(bar)}, true, 0);
}

// Takes the EXP beyond the level's total and divides it by what the next level needs. With a total
// of 1000, a need of 500 and 1250 EXP the share is 0.5. EXP below the total gives 0, as does an
// exception from the calculator.
double PetTrainingExpShare(uint32_t Exp, uint8_t Level, uint8_t Curve) {
  double f = 0;
  try {
    const TCalculator calc;
    const uint32_t total = calc.TotalExp(Level, Curve);
    // Level 255 has no next level here; adding 1 would wrap the byte to 0 and ask for the wrong
    // level.
    const uint32_t span = Level < 255 ? calc.LevelExp(uint8_t(Level + 1), Curve) : 0;
    if (span == 0) return 0;
    f = (double(Exp) - double(total)) / double(span);
  } catch (const std::exception&) {
    return 0;
  }
  if (!(f >= 0)) return 0;  // NaN too
  return std::min(f, 1.0);
}

std::string_view TOq_PetClsMenu::CourseName(int32_t Course) {
  return Course >= 1 && Course <= kCourses ? kCourseNames[Course - 1] : "";
}

std::string_view TOq_PetClsMenu::ResultWord(int32_t Code) {
  return Code >= 0 && Code <= 2 ? kResultWords[Code] : "";
}

TOq_PetClsMenu::TOq_PetClsMenu() {
  ClassTag = "TOq_PetClsMenu";
  // The room stays behind its refusal and result boxes.
  ShowWhenRestricted = true;
  PixelHitTest = false;
  SetPicture("", 0, 0, 800, 600, false, 0, 0, 0, 0);
  Movable = false;
  CheckPanel = new TFq_panel(this);
  CheckPanel->SetPicture("Form_class_chk", 365, 200, 209, 115, true, 0, 0, 209, 115);
  CheckPanel->Visible = false;
  OkButton = NewActionButton(CheckPanel, "btn_ok_2", 34, 86, 67, 25, [this] { ConfirmClick(); });
  // Cancelling drops all three choices, so the player starts again from the first period.
  CancelButton = NewActionButton(CheckPanel, "btn_cancel_s", 108, 86, 67, 25, [this] {
    CheckPanel->Visible = false;
    ResetClass();
  });
  // This button leaves the room for good and notifies the server, while the two close buttons
  // return to the pet choice.
  ExitButton = NewActionButton(this, "Hunting_Exit_Btn", 700, 570, 57, 26, [this] { Hide(); });
  ExitButton->SetHint("Close");
  SmallCloseButton =
      NewActionButton(this, "Btn_Close_S_1", 681, 98, 17, 17, [this] { CloseToChoice(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 361, 541, 88, 25, [this] { CloseToChoice(); });
  SchedulePanel = new TFq_panel(this);
  SchedulePanel->SetPicture("", 122, 102, 254, 236, false, 0, 0, 0, 0);
  // Cells are numbered from 1 in rows of seven, and entry 0 of the array stays null. Cell 8 starts
  // the second row at (7, 88).
  for (int32_t n = 1; n <= kCells; ++n) {
    auto* cell = new TComImage(SchedulePanel);
    cell->SetPicture("", 7 + 34 * ((n - 1) % 7), 54 + 34 * ((n - 1) / 7), 32, 32, true, 0, 0, 32,
                     32);
    cell->SetSourceKind(34, 0);
    cell->Tag = n;
    cell->ItemId = 1;
    cell->Draggable = 0;
    cell->HoverHighlight = 0;
    cell->PictureIndex = -1;
    Cells[size_t(n)] = cell;
  }
  for (int32_t n = 1; n <= kCourses; ++n) {
    TFq_FixedButton* b =
        NewActionButton(SchedulePanel, "btn_cls_" + std::to_string(n), 263 + 100 * ((n - 1) % 2),
                        58 + 45 * ((n - 1) / 2), 32, 32, [this, n] { CourseClick(n); });
    b->SetHint("Set course");
    b->Tag = n;
    CourseButtons[size_t(n)] = b;
  }
  DrinkIcon = new TComImage(this);
  DrinkIcon->SetPicture("", 647, 490, 32, 32, true, 0, 0, 32, 32);
  DrinkIcon->Draggable = 0;
  DrinkIcon->ItemId = kDrink;
  DrinkIcon->PictureIndex = ItemTable ? ItemTable->GetPictureIndex(kDrink) : -1;
  DrinkIcon->SetHint("Use refreshing drink");
  DrinkIcon->OnLeftUp = [this] { UseDrinkClick(); };
  // ClsDrawPic only looks names up and skips unknown ones, so these pictures are brought in before
  // the first frame.
  for (const char* name : {"bg_cls_set", "bg_cls_act", "bg_cls_msg", "bg_cls_brd", "Form_Train",
                           "Icon_Cls_Stat", "Icon_cls_1st", "Icon_cls_2nd", "icon_cls_None"})
    ClsPicIndex(name);
  ForbidIcon = ClsPicIndex("Icon_Forbid_1");
  for (auto& light : PeriodLights)
    light = std::make_unique<TMLight>();
  // The form owns the figure and the global merely points to it, which is why the destructor
  // clears the global if it still holds this one.
  displayFigure_ = std::make_unique<THuman>(-2);
  DisplayFigure2 = displayFigure_.get();
  // Has to follow the creation of the cells and lights, since it writes to both without testing
  // for null.
  ResetClass();
  Visible = false;
}

TOq_PetClsMenu::~TOq_PetClsMenu() {
  if (PetClsMenu == this) PetClsMenu = nullptr;
  if (DisplayFigure2 == displayFigure_.get()) DisplayFigure2 = nullptr;
}

// The pointer is good for the moment only: a pet can leave between frames, so each method asks
// again and handles null.
TFollowNpc* TOq_PetClsMenu::Pet() const {
  if (!LocalPlayer || PetSlot < 1 || PetSlot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[PetSlot].get();
}

// Clears the schedule and the play, but not PetSlot, the shown values or PendingMessage. That lets
// the EXP message outlive the class and appear once the choice window opens.
void TOq_PetClsMenu::ResetClass() {
  ClassRunning = false;
  Courses = {};
  Results = {};
  ChosenCount = 0;
  // Stops at 30, the cells of the three periods; the last five keep the picture Show gave them.
  for (int32_t n = 1; n <= 30; ++n)
    Cells[size_t(n)]->PictureIndex = -1;
  ResultApplied = false;
  for (auto& light : PeriodLights)
    light->Clear();
  DisplayFigure2Busy = false;
}

// Takes a fresh copy of the real values, replacing whatever the last class predicted. The
// remembered level and EXP are the base from which RevClassResult measures the gain.
void TOq_PetClsMenu::ReadValues() {
  const TFollowNpc* pet = Pet();
  if (!pet || !LocalPlayer) return;
  for (int32_t c = 0; c < kCourses; ++c)
    Shown[size_t(c)] = uint8_t(LocalPlayer->PetTableValue(pet->CharId, kFirstCourseValue + c));
  Shown[6] = uint8_t(LocalPlayer->PetTableValue(pet->CharId, kFatigueValue));
  Shown[7] = uint8_t(LocalPlayer->PetTableValue(pet->CharId, kHateValue));
  RememberedLevel = uint8_t(pet->GetAttribute(attr::kLevel));
  RememberedExp = uint32_t(pet->GetAttribute(attr::kExp));
  RememberedCurve = uint8_t(pet->GetAttribute(attr::kCurve));
}

void TOq_PetClsMenu::ReadAttributes() {
  const TFollowNpc* pet = Pet();
  if (!pet) return;
  const int32_t codes[] = {attr::kStr, attr::kCon, attr::kInt, attr::kWis, attr::kAgi};
  for (size_t i = 0; i < 5; ++i)
    Attributes[i] = pet->GetAttribute(codes[i]);
}

void TOq_PetClsMenu::Show() {
  // Choices are dropped only when the room opens from hidden; a repeated Show while it is visible
  // keeps them.
  if (!Visible) Courses = {}, ChosenCount = 0;
  CheckPanel->Visible = false;
  ReadValues();
  TFq_FixedForm::Show();
  // The room covers the screen wherever the window manager opens windows.
  SetPosition(0, 0);
  // Held apart from RememberedExp, which jumps as soon as the results arrive; the bar follows only
  // when the third period's result is shown.
  ShownExp = RememberedExp;
  if (const TFollowNpc* pet = Pet()) CopyPetToDisplayFigure2(*pet);
  const bool tired = Shown[6] >= kClsCap;
  for (int32_t n = 1; n <= kCourses; ++n) {
    TFq_FixedButton& b = *CourseButtons[size_t(n)];
    // A tired pet's buttons lose their picture and stay clickable.
    b.SetPicture(tired ? "" : "btn_cls_" + std::to_string(n), 263 + 100 * ((n - 1) % 2),
                 58 + 45 * ((n - 1) / 2), 32, 32, true, 0, 0, 32, 32);
    b.Visible = true;
  }
  // Three periods of ten cells use 30 of the 35, so the last row from cell 31 on is marked as
  // having no class.
  const int32_t none = PicDB ? PicDB->IndexOfName("icon_cls_None") : -1;
  for (int32_t n = 31; n <= kCells; ++n)
    Cells[size_t(n)]->PictureIndex = none;
  ReadAttributes();
}

void TOq_PetClsMenu::Hide() {
  TFq_FixedForm::Hide();
  PetSlot = 0;
  ResetClass();
  ShowGameUi(1, false);
  ShowPendingMessage();
  if (FConnect) FConnect->Send(20, 6, 0);
}

// The text is cleared once handed to the box, so several callers can ask for it and it still shows
// a single time.
void TOq_PetClsMenu::ShowPendingMessage() {
  if (PendingMessage.empty()) return;
  ShowTimedMessage(PendingMessage, kPendingMs);
  PendingMessage.clear();
}

void TOq_PetClsMenu::CloseToChoice() {
  ResetClass();
  if (PetChoseForm) PetChoseForm->Show();
}

// Period 2 fills cells 11 to 20. Period must be 1 to 3, because neither array is checked here.
void TOq_PetClsMenu::FillPeriod(int32_t Period, int32_t Course) {
  const int32_t icon = PicDB ? PicDB->IndexOfName("icon_cls_" + std::to_string(Course)) : -1;
  for (int32_t n = 10 * (Period - 1) + 1; n <= 10 * Period; ++n)
    Cells[size_t(n)]->PictureIndex = icon;
  Courses[size_t(Period)] = uint8_t(Course);
}

// Reads the player's table and not the predicted values on screen. A pet of the player's own level
// passes, only a higher one is refused; fatigue and the course itself are refused from 100 up.
void TOq_PetClsMenu::CourseClick(int32_t Course) {
  const TFollowNpc* pet = Pet();
  if (!pet || !LocalPlayer || Course < 1 || Course > kCourses) return;
  if (LocalPlayer->GetAttribute(attr::kEffectiveLevel) < pet->GetAttribute(attr::kLevel))
    return ShowTimedMessage(PetTrainingLevelRefusal(pet->Name), kClsRefusalMs);
  if (LocalPlayer->PetTableValue(pet->CharId, kFatigueValue) >= kClsCap)
    return ShowTimedMessage(PetTrainingFatigueRefusal(pet->Name), kClsRefusalMs);
  if (LocalPlayer->PetTableValue(pet->CharId, kFirstCourseValue + Course - 1) >= kClsCap)
    return ShowTimedMessage(std::string(CourseName(Course)) + " at max", kClsRefusalMs);
  // Also keeps the schedule fixed during the play, since the count stays at 3 until ResetClass.
  if (ChosenCount >= 3) return;
  FillPeriod(ChosenCount + 1, Course);
  if (++ChosenCount == 3) CheckPanel->Visible = true;
}

// Only the request leaves here; ClassRunning stays false until the answer comes.
void TOq_PetClsMenu::ConfirmClick() {
  CheckPanel->Visible = false;
  if (FConnect) FConnect->Send(23, 138, 0);
}

void TOq_PetClsMenu::RevClassResult(std::string_view Payload) {
  net::Reader r(Payload);
  // A payload under three bytes is dropped whole, leaving earlier results and the pending message
  // untouched.
  if (r.remaining() < 3) return;
  for (size_t p = 1; p <= 3; ++p)
    Results[p] = r.u8();
  // With the room closed the results are stored but not played; the EXP message is still built
  // below.
  if (Visible) {
    ClassRunning = true;
    DisplayFigure2Busy = true;
    ClassStart = double(GetTickCount());
  }
  PendingMessage.clear();
  // A pet that left the party has no EXP to tell.
  const TFollowNpc* pet = Pet();
  if (!pet) return;
  const uint32_t exp = uint32_t(pet->GetAttribute(attr::kExp));
  // The test comes before the unsigned subtraction, which would wrap if EXP had fallen. From 1000
  // to 1250 the text reports 250, and the new amount becomes the base for the next gain.
  if (exp > RememberedExp) {
    PendingMessage = pet->Name + " EXP gained: " + std::to_string(exp - RememberedExp);
    RememberedExp = exp;
  }
  const uint8_t level = uint8_t(pet->GetAttribute(attr::kLevel));
  if (level > RememberedLevel) {
    // Appended, so a gain and a level reached together share one box, parted by the carriage
    // return.
    PendingMessage += "\r" + pet->Name + " leveled up " + std::to_string(level);
    RememberedLevel = level;
  }
  RememberedCurve = uint8_t(pet->GetAttribute(attr::kCurve));
}

void TOq_PetClsMenu::ApplyPeriodResult(int32_t P) {
  if (P < 1 || P > 3) return;
  const uint8_t r = Results[size_t(P)];
  const int32_t c = Courses[size_t(P)];
  const TFollowNpc* pet = Pet();
  // The caption is drawn on every frame of the period's second half, so it stands before the test
  // that lets the values change only once.
  if (pet && Visible) {
    const TPoint at = AbsolutePos();
    ClsText(at.X + 130, at.Y + 480,
            (DisplayFigure2 ? DisplayFigure2->Name : pet->Name) + " study " +
                std::string(CourseName(c)) + " course " + std::string(ResultWord(r)),
            320);
  }
  if (ResultApplied) return;
  // The result code is itself the gain: code 2 takes a course from 40 to 42. The sum is limited to
  // 255 before it is narrowed, so it cannot wrap to a small number.
  if (c >= 1 && c <= kCourses)
    Shown[size_t(c - 1)] = uint8_t(std::min(Shown[size_t(c - 1)] + r, 255));
  // Five points of fatigue less for each grade of success.
  const int32_t tired = 15 - 5 * std::min<int32_t>(r, 3);
  // Code 0 adds 15 fatigue, 1 adds 10, 2 adds 5, and 3 or more adds none.
  Shown[6] = uint8_t(std::clamp(Shown[6] + tired, 0, 255));
  ReadAttributes();
  ResultApplied = true;
  // Brings all eight values, hate included, down to 100 at most, so 95 fatigue plus 15 ends at
  // 100.
  for (uint8_t& v : Shown)
    v = std::min(v, kClsCap);
}

void TOq_PetClsMenu::StepClass(uint32_t T) {
  if (!ClassRunning) return;
  if (T > kClassMs) {
    ResetClass();
    if (PetChoseForm) PetChoseForm->Show();
    return;
  }
  // At exactly 12000 the division below would give period 4, past the end of the course and result
  // arrays.
  if (T == kClassMs) return;
  // Times 0 to 3999 are period 1, and 4000 opens period 2.
  const int32_t p = int32_t(T / kPeriodMs) + 1;
  const TPoint at = AbsolutePos();
  const int32_t c = Courses[size_t(p)];
  ClsDrawPic(("bg_cls_" + std::to_string(c)).c_str(), at.X + 130, at.Y + 325);
  DrawPeriodLights(p);
  // Middle of the period, 6000 for period 2. Up to it the flag is cleared, and after it
  // ApplyPeriodResult sets the flag again, so each half has its own task.
  const uint32_t step = kPeriodMs * uint32_t(p - 1) + kPeriodMs / 2;
  if (T <= step) {
    ResultApplied = false;
    return;
  }
  ApplyPeriodResult(p);
  if (p == 3) ShownExp = RememberedExp;
}

void TOq_PetClsMenu::DrawPeriodLights(int32_t P) {
  const int32_t c = Courses[size_t(P)];
  // Course 0, a period nobody chose, has no row in the table of offsets.
  if (c < 1 || c > kCourses) return;
  const bool ok = Results[size_t(P)] != 0;
  const std::string s = ok ? "S" : "F";
  // The pet's id comes from the shared display figure the show filled.
  const uint32_t npc = DisplayFigure2 ? DisplayFigure2->CharId : 0;
  const uint8_t body = NpcTable && npc != 0 ? NpcTable->GetByte105(uint16_t(npc)) : 0;
  const auto& spot = kLightSpots[c - 1];
  const int32_t d1 = c == 2 && ok ? -122 : 0;
  const int32_t d2 = c == 3 && ok ? -22 : 0;
  const TPoint at = AbsolutePos();
  // A successful course 2 with body number 1 gives "CMv2_PS" and "CMv2_H1S"; a failed one ends in
  // F instead.
  const std::string names[2] = {"CMv" + std::to_string(c) + "_P" + s,
                                "CMv" + std::to_string(c) + "_H" + std::to_string(body) + s};
  // The two shifts apply to success only. Course 2 then puts its first light at 300 - 3 - 122 =
  // 175, against 297 after a failure.
  const int32_t xs[2] = {300 + spot[0] + d1, 300 + spot[2] + d2};
  const int32_t ys[2] = {400 + spot[1], 400 + spot[3]};
  for (size_t k = 0; k < 2; ++k) {
    TMLight& light = *PeriodLights[k];
    // Nine frames of 450 ms, started again when they have run or the
    // period changed its light.
    if (light.IsFinished() || light.PictureName != names[k]) {
      light.Play(names[k], 9, 1, 450);
      light.Additive = false;
    }
    light.Draw(at.X + xs[k], at.Y + ys[k]);
  }
}

// Does nothing during the play or while the confirm panel is open. The strong drink goes first
// when both are held, and the item is aimed at the pet by its list order, not its slot.
void TOq_PetClsMenu::UseDrinkClick() {
  if (ClassRunning || CheckPanel->Visible) return;
  const TFollowNpc* pet = Pet();
  if (!pet) return;
  uint8_t slot = PetTrainingItemSlot(kStrongDrink);
  if (slot == 0) slot = PetTrainingItemSlot(kDrink);
  if (slot == 0) return ShowTimedMessage("No Refresh Drink", kClsRefusalMs);
  if (ThingManage) ThingManage->UseItem(slot, 1, pet->ListOrder, 0, 0);
}

void TOq_PetClsMenu::Paint() {
  if (!Visible) return;
  // Counts both drinks together, as a click may use either.
  DrinkIcon->Count = PetTrainingItemCount(kStrongDrink, kDrink);
  DrawRoom();
  DrawStats();
  if (ClassRunning) StepClass(uint32_t(double(GetTickCount()) - ClassStart));
  // Asked again because StepClass can end the class and open the choice window within this same
  // frame.
  if (Visible) DrawPetDetail();
}

void TOq_PetClsMenu::DrawRoom() {
  const TPoint at = AbsolutePos();
  DrawTrainingBackdrop("bgp10050", at.X, at.Y);
  ClsDrawPic("Form_Train", at.X + 100, at.Y + 50);
  ClsDrawPic("bg_cls_brd", at.X + 122, at.Y + 102);
  ClsDrawPic("bg_cls_act", at.X + 122, at.Y + 317);
  ClsDrawPic("Icon_Cls_Stat", at.X + 579, at.Y + 241);
  ClsDrawPic("bg_cls_msg", at.X + 122, at.Y + 467);
  ClsDrawPic("Icon_cls_1st", at.X + 392, at.Y + 104);
  ClsDrawPic("Icon_cls_2nd", at.X + 494, at.Y + 104);
  // Eight frames stand in two columns, but only six courses exist, so the last two stay empty.
  // Frame 5 lies at offset (0, 90).
  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t dx = 100 * ((i - 1) % 2), dy = 45 * ((i - 1) / 2);
    ClsDrawPic("bg_cls_set", at.X + 380 + dx, at.Y + 130 + dy);
    if (i > kCourses) continue;
    ClsDrawPic(("icon_cls_" + std::to_string(i)).c_str(), at.X + 385 + dx, at.Y + 135 + dy);
    if (PicDB && ForbidIcon >= 0)
      PicDB->Draw(ForbidIcon, at.X + 385 + dx, at.Y + 135 + dy, true, 0);
    ClsText(at.X + 425 + dx, at.Y + 144 + dy, std::string(CourseName(i)));
  }
}

void TOq_PetClsMenu::DrawStats() {
  const TPoint at = AbsolutePos();
  const double f = PetTrainingExpShare(ShownExp, RememberedLevel, RememberedCurve);
  PetTrainingBar(at.X + 603, at.Y + 242, f);
  DrawTrainingPercent(at.X + 602, at.Y + 240, f);
  // Matches the order of Attributes, and only the first entry draws on two courses. Each is
  // divided before adding, so 19 and 19 give 1 + 1 = 2, not 3.
  const int32_t bonus[] = {Shown[0] / 10 + Shown[3] / 10, Shown[2] / 10, Shown[5] / 10,
                           Shown[4] / 10, Shown[1] / 10};
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t y = at.Y + 254 + 14 * i;
    // The bonus is taken out of the attribute and printed beside it: 50 with a bonus of 5 reads 45
    // + 5. As the courses rise in the play, the split moves with them.
    DrawTrainingNumber(at.X + 607, y, Attributes[size_t(i)] - bonus[i]);
    if (bonus[i] <= 0) continue;
    ClsText(at.X + 635, y - 2, "+");
    DrawTrainingNumber(at.X + 645, y, bonus[i]);
  }
}

void TOq_PetClsMenu::DrawPetDetail() {
  const TFollowNpc* pet = Pet();
  if (!pet || CompanionIndexOfId(pet->CharId) == 0) return;
  const TPoint at = AbsolutePos();
  ClsDrawPic("Form_LoveDetail_4", at.X + 465, at.Y + 350);
  ClsDrawPic("Form_LoveDetail_5", at.X + 465, at.Y + 483);
  for (int32_t row = 0; row < 8; ++row) {
    // The last two rows, fatigue and hate, drop 30 pixels further to sit on the second picture:
    // row 5 is at 440 and row 6 at 488.
    const int32_t y = at.Y + 350 + 18 * row + (row >= 6 ? 30 : 0);
    PetTrainingBar(at.X + 532, y + 7, Shown[size_t(row)] / 100.0);
    Tju_Chinese::DrawText12(at.X + 617, y + 5, 0, kClsWhite, 0, 0, 0,
                            std::to_string(Shown[size_t(row)]));
  }
  DrawPetTrainingHead(*pet, at.X + 578, at.Y + 119);
  ClsDrawPic("Main_Word_Lv", at.X + 585, at.Y + 225);
  // Read live from the pet, so a level gained shows at once while the bars above wait for their
  // period.
  DrawTrainingLevel(at.X + 587, at.Y + 225, pet->GetAttribute(attr::kLevel));
}
