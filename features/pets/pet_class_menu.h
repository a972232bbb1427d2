#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_panel;
class TComImage;
class TFollowNpc;
class THuman;
class TMLight;

// The pet class room: one pet, three class periods each given one of six
// courses; the server decides each period (23/243) and the room plays the
// three results in twelve seconds, predicting the course values and the
// fatigue on screen. The pet choice window opens it for a pet slot.
class TOq_PetClsMenu : public TFq_FixedForm {
 public:
  static constexpr int32_t kCourses = 6;
  static constexpr int32_t kCells = 35;
  static constexpr uint32_t kPeriodMs = 4000;
  static constexpr uint32_t kClassMs = 12000;
  static constexpr uint16_t kDrink = 34270;
  static constexpr uint16_t kStrongDrink = 34292;

  TOq_PetClsMenu();
  ~TOq_PetClsMenu() override;

  // The course names, "" outside 1..6.
  static std::string_view CourseName(int32_t Course);
  // "failed", "successfully", "improved"; "" for another code.
  static std::string_view ResultWord(int32_t Code);

  uint8_t PetSlot = 0;               // 1..10 while open
  std::array<uint8_t, 4> Courses{};  // periods 1..3; 0 not chosen
  uint8_t ChosenCount = 0;
  std::array<uint8_t, 4> Results{};  // periods 1..3
  bool ClassRunning = false;
  bool ResultApplied = false;
  double ClassStart = 0;
  // Course values 1..6 at [0..5], fatigue at [6], hate at [7].
  std::array<uint8_t, 8> Shown{};
  uint8_t RememberedLevel = 0;
  uint32_t RememberedExp = 0;
  uint8_t RememberedCurve = 0;
  uint32_t ShownExp = 0;
  // Strength, constitution, intelligence, wisdom, agility.
  std::array<int32_t, 5> Attributes{};
  std::string PendingMessage;
  int32_t ForbidIcon = -1;

  TFq_panel* CheckPanel = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_FixedButton* ExitButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_panel* SchedulePanel = nullptr;
  std::array<TComImage*, kCells + 1> Cells{};
  std::array<TFq_FixedButton*, kCourses + 1> CourseButtons{};
  TComImage* DrinkIcon = nullptr;
  // The two lights of a period: the course's and the pet's.
  std::array<std::unique_ptr<TMLight>, 2> PeriodLights;

  void Show() override;
  void Hide() override;
  void Paint() override;

  // The pet in class; nullptr when the slot holds none.
  TFollowNpc* Pet() const;
  void ResetClass();
  void CourseClick(int32_t Course);
  void ConfirmClick();
  void RevClassResult(std::string_view Payload);
  void UseDrinkClick();
  // The pending message in the timed box for 6 s, then cleared.
  void ShowPendingMessage();
  // The shown values after period P's result, once a period.
  void ApplyPeriodResult(int32_t P);
  // One frame of the class, t ms after its start.
  void StepClass(uint32_t T);

 private:
  void ReadValues();
  void ReadAttributes();
  void FillPeriod(int32_t Period, int32_t Course);
  void CloseToChoice();
  void DrawRoom();
  void DrawStats();
  void DrawPetDetail();
  void DrawPeriodLights(int32_t P);
  // The training windows' shared display figure (DisplayFigure2).
  std::unique_ptr<THuman> displayFigure_;
};

extern TOq_PetClsMenu* PetClsMenu;

// The refusal texts the class room and the extra training share: the pet's
// EXP above the player's level and the pet fatigued, cut as the game cuts
// them.
std::string PetTrainingLevelRefusal(const std::string& Name);
std::string PetTrainingFatigueRefusal(const std::string& Name);
// Slot 1..50 holding the item, 0 when none.
uint8_t PetTrainingItemSlot(uint16_t ItemId);
// The pieces of the items in the bag.
int32_t PetTrainingItemCount(uint16_t A, uint16_t B);
// The pet's figure in the shared battle head panel, its corner at the
// screen point: the role-show picture of its NPC record with the record's
// look numbers of parts 1 to 3.
void DrawPetTrainingHead(const TFollowNpc& Pet, int32_t X, int32_t Y);
// A bar of "Main_Exp" over "Main_Empty", filled to the share (0..1).
void PetTrainingBar(int32_t X, int32_t Y, double Share);
// The part f of the pet's level the EXP bar fills, 0..1; 0 for a level
// without EXP.
double PetTrainingExpShare(uint32_t Exp, uint8_t Level, uint8_t Curve);
