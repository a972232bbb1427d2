#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TCw_RoleImage;
class TFq_Editor;
class TFq_FixedButton;
class TFq_SelectText;
class TGy_ElementIconPanel;
class THuman;

// The doors of the creation window: ceil(ms x 140 / 400) steps of one and a
// half pixels; beyond 139 they are open at 140.
int32_t CreationDoorOffset(double ElapsedMs, bool& Opened);

// The two colour codes of a figure's colour levels: nine levels each, one
// decimal digit per level.
uint32_t ColourCodeOf(const std::array<uint8_t, 45>& Levels, int32_t Code);

// The window in which the player makes a character, opened by the server
// (1/3): sex and style, name (checked here, then by the server with 9/2),
// stats, patron and colours over two preview figures, then the password
// step and the creation request (9/1 or 9/3).
class TGY_CreateCharacter : public TFq_FixedForm {
 public:
  TGY_CreateCharacter();
  ~TGY_CreateCharacter() override;

  uint8_t Page = 0;  // 0 not in creation, 1..6
  uint8_t NoPasswordStep = 0;
  uint8_t UseAccountPasswordForm = 0;
  uint8_t Sex = 1;  // 1 male, 2 female
  uint8_t MaleStyle = 1;
  uint8_t FemaleStyle = 6;
  uint8_t CurrentStyle = 1;
  uint8_t NameCheckPending = 0;
  uint8_t StatPool = 5;
  std::array<uint8_t, 6> Stats{};  // 1 Str, 2 Con, 3 Int, 4 Wis, 5 Agi
  uint8_t ColourPart = 1;
  std::array<uint8_t, 3> Sliders{4, 4, 4};
  uint8_t Element = 3;  // the chosen patron's element, 2 or 3
  uint32_t ColourCode1 = 0;
  uint32_t ColourCode2 = 0;
  uint8_t Personality = 0;
  std::unique_ptr<TCw_RoleImage> Preview;
  std::unique_ptr<TCw_RoleImage> ColourPreview;

  // The doors and the name page's intro.
  uint8_t DoorState = 0;
  double DoorStart = 0;  // date-time; 0 not running
  int32_t DoorOffset = 0;
  bool DoorsMoving = false;
  bool DoorsOpened = false;
  bool DoorSoundPlayed = false;
  uint8_t IntroFrame = 0;
  bool IntroDone = false;
  double IntroStamp = 0;
  bool NameLabelVisible = false;
  std::string PageBackground;

  // Controls (children, owned by the window).
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* BackButton = nullptr;
  TFq_FixedButton* DefaultButton = nullptr;
  std::array<TFq_FixedButton*, 2> StyleArrows{};
  std::array<TFq_FixedButton*, 2> SexTabs{};
  // Styles 1..10 (index 0..9): five male, five female pictures.
  std::array<TFq_FixedButton*, 10> StylePictures{};
  TFq_Editor* NameEditor = nullptr;
  std::array<TFq_FixedButton*, 10> StatArrows{};
  std::array<TFq_FixedButton*, 2> PatronPictures{};
  std::array<TFq_FixedButton*, 6> ColourArrows{};
  std::array<TFq_FixedButton*, 4> ColourPartButtons{};
  TGy_ElementIconPanel* ElementIcon = nullptr;
  TFq_SelectText* DescriptionList = nullptr;
  TFq_SelectText* TitleList = nullptr;

  // 1/3: the two flags, the first page, shown, the doors.
  void Open(uint8_t NoPassword, uint8_t AccountForm);
  void Show() override;
  void Hide() override;
  void GoToPage(bool Forward);
  void StartDoors(uint8_t Kind);
  // Page buttons: 1 OK, 2 Next, 3 Back, 4 Default.
  void ButtonClick(int32_t Tag);
  void PrevStyle();
  void NextStyle();
  void ShowMaleChoices();
  void ShowFemaleChoices();
  void StatArrowClick(int32_t Tag);
  void ShowStatHint(int32_t Index);
  void SelectPatron(int32_t NewElement);
  void SelectColourPart(int32_t Part);
  void ColourArrowClick(int32_t Tag);
  void ResetColours();
  void ResetStats();
  void ResetChoices();
  void PasswordsConfirmed();
  void PasswordsBack();
  void AccountPasswordConfirmed();
  void AccountPasswordBack();
  // The server's answer to the name check.
  void RevNameCheck(uint8_t Result);
  // The two codes from the preview's colour levels.
  void ComputeColourCodes();

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

 private:
  void HidePageControls();
  void SetPageControlsVisible(bool On);
  void LayOut(uint8_t NewPage, uint8_t OldPage);
  void ApplyStyleToPreview();
  void DressPreview();
  void CheckName();
  void FillCreateRequest();
  void SendCreate(uint8_t Minor);
  void AdvanceDoors();
  void AdvanceIntro();
  void SetColourLevel(int32_t Level, uint8_t Value);
};

extern TGY_CreateCharacter* CreateCharacterForm;

// What the creation window needs of the shell; each neutral answer lets the
// creation go on.
struct TCreateCharacterLinks {
  // The name passes the word screening and the reserved words; neutral: true.
  std::function<bool(std::string_view Name)> NameAllowed;
};
TCreateCharacterLinks& CreateCharacterLinks();
