/*
 * Leads the player through creating a character: sex and style, name, stats, patron, colours and,
 * unless it is skipped, a password page; the result goes out as 9/1 or 9/3. GoToPage clears the
 * old page and LayOut builds the next one, while Page decides what clicks, painting and the name
 * answer may do. Some choices live in plain fields, others in the Preview figure, whose style and
 * colour digits SendCreate reads back into the shared request record. Hide resets the colours,
 * stats and patron, so sending has to come before hiding. The door and intro animations advance
 * while the window is painted.
 */
#include "login/create_character.h"

#include <cmath>
#include <string>

#include "actors/base_player.h"
#include "actors/human.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "login/creation_messages.h"
#include "login/login_messages.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "login/password_window.h"
#include "login/reconnect_store.h"
#include "login/role_image.h"
#include "login/tag_button.h"
#include "login/test_account_windows.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/secret.h"
#include "platform/singletons.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

TGY_CreateCharacter* CreateCharacterForm = nullptr;
// The bool exists only so that TrackSingleton runs during static initialisation; its value is not
// read here.
[[maybe_unused]] const bool kTrackedCreateCharacterForm =
    platform::TrackSingleton("CreateCharacterForm", CreateCharacterForm);

// A function-local static is built on the first call, so the links can be filled in whatever order
// other code starts up.
TCreateCharacterLinks& CreateCharacterLinks() {
  static TCreateCharacterLinks links;
  return links;
}

namespace {

// The distance in pixels that each door half moves: the left one starts at x 0, the right one at x
// 541.
constexpr int32_t kCreationDoorTravel = 140;
constexpr int32_t kIntroFrameMs = 80;
constexpr int32_t kCreationNoteMs = 2'000;
// Counted in bytes, not characters, because CheckName compares it with std::string::size().
constexpr size_t kMaxNameBytes = 10;
constexpr uint16_t kDefaultClothes = 21000;
constexpr uint16_t kDefaultShoes = 24000;
constexpr uint8_t kPreviewFrameSet = 11;
constexpr uint8_t kFaceFrameSet = 37;
// Screen coordinates of the face figure; the constructor sets them and GoToPage sets them again on
// every page change.
constexpr int32_t kFaceX = 342, kFaceY = 261;
constexpr int32_t kPreviewWidth = 100, kPreviewHeight = 120;

// A picture's rectangle in window pixels. The two tables below are 0-based, so style 1 of a sex
// uses entry 0.
struct Place {
  int32_t Left, Top, Width, Height;
};
// Styles 1..5 of each sex.
constexpr Place kMalePlaces[5] = {{214, 176, 142, 333},
                                  {213, 176, 142, 333},
                                  {213, 177, 142, 332},
                                  {214, 175, 142, 334},
                                  {214, 175, 142, 334}};
// The female styles are numbered 6..10 in StylePictures and FemaleStyle, so style 8 takes entry 2
// here.
constexpr Place kFemalePlaces[5] = {{435, 175, 156, 342},
                                    {435, 184, 156, 325},
                                    {460, 182, 132, 327},
                                    {435, 175, 156, 334},
                                    {435, 175, 156, 334}};

struct StatText {
  const char* Name;
  const char* Description;
};
// Ordered like Stats, but that array is used from index 1: ShowStatHint(3) reads entry 2,
// Intelligence.
constexpr StatText kStats[5] = {
    {"Strength", "Physical power. Affects close range melee attacks (ATK)"},
    {"Constitution", "Toughness of body. Affects health (MaxHP) and defense (DEF)"},
    {"Intelligence", "Spellcasting. Affects efficiency of magic attacks (MATK)"},
    {"Wisdom", "Resistance to magic attacks (MDEF) and max mana (MaxSP)"},
    {"Agility", "Affects actions priority in battle (SPD)"}};

// The colour levels of parts 1..4 (red, green, blue).
constexpr int32_t kCreationPartLevels[4][3] = {{3, 4, 5}, {39, 40, 41}, {6, 7, 8}, {9, 10, 11}};

void Note(const char* Text) {
  ShowTimedMessage(Text, kCreationNoteMs);
}

// Without a connection this returns quietly and the caller carries on.
void Send(uint8_t Major, uint8_t Minor) {
  if (FConnect) FConnect->Send(Major, Minor, 0);
}

// The creation window's buttons start hidden; each page shows its own.
TFq_FixedButton* AddHiddenButton(TFq_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y,
                                 int32_t W, int32_t H, int32_t Tag) {
  TFq_FixedButton* button = AddLoginButton(Parent, Picture, X, Y, W, H, Tag);
  button->Visible = false;
  return button;
}

// PictureIndex goes with the old name, so it is cleared when the name changes. An unchanged name
// returns early and keeps its index.
void Rename(TFq_GrBasic* Control, const std::string& Picture) {
  if (Control->PictureName == Picture) return;
  Control->PictureName = Picture;
  Control->PictureIndex = -1;
}

// One cell (11x12) of a digit strip.
void DrawDigit(const char* Strip, int32_t Digit, int32_t X, int32_t Y) {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(Strip);
  if (index < 0) return;
  // The digits are stacked from top to bottom, 12 pixels each: digit 3 is cut from rows 36 to 48.
  PicDB->DrawRect(index, X, Y, Rect(0, 12 * Digit, 11, 12 * Digit + 12), true, 0);
}

// The left Width pixels of a picture, 15 high.
void DrawBar(const char* Picture, int32_t Width, int32_t X, int32_t Y) {
  if (!PicDB || Width <= 0) return;
  const int32_t index = PicDB->IndexOfName(Picture);
  if (index >= 0) PicDB->DrawRect(index, X, Y, Rect(0, 0, Width, 15), true, 0);
}

// Also zeroes BodyPicture, so a caller that wants to keep a BodyPicture must assign it after this
// call.
void SetFigureStyle(THuman& H, uint8_t Model, uint8_t Style) {
  H.BodyType = Model;
  H.LookVariant = Style;
  H.BodyPicture = 0;
}

}  // namespace

// Turns elapsed time into the door offset in pixels. After 100 ms there are 100 * 140 / 400 = 35
// steps, and 35 * 3 / 2 gives offset 52. At 266 ms the 93.1 steps round up to 94, which gives 141:
// past the limit, so Opened is set and the offset is held at 140.
int32_t CreationDoorOffset(double ElapsedMs, bool& Opened) {
  Opened = false;
  const double steps = ElapsedMs > 0 ? std::ceil(ElapsedMs * kCreationDoorTravel / 400.0) : 0;
  // The cap keeps the conversion to int32_t in range after a long pause; 1000 steps are already
  // far past the end of the travel.
  const int32_t d = int32_t(std::fmin(steps, 1'000.0)) * 3 / 2;
  if (d > kCreationDoorTravel - 1) {
    Opened = true;
    return kCreationDoorTravel;
  }
  return d;
}

// Packs nine colour levels into one decimal number, the first level as the leading digit. With
// every level at 4 the result is 444444444. Code 1 takes levels 0..8, which include parts 1 and 3;
// any other Code takes the second list, which includes parts 2 and 4. The largest value,
// 999999999, fits in 32 bits.
uint32_t ColourCodeOf(const std::array<uint8_t, 45>& L, int32_t Code) {
  static constexpr int32_t kFirst[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  static constexpr int32_t kSecond[9] = {9, 10, 11, 39, 40, 41, 42, 43, 44};
  const int32_t* levels = Code == 1 ? kFirst : kSecond;
  uint32_t code = 0;
  // The % 10 keeps each level to a single digit; a larger one would spill into its neighbour and
  // shift the meaning of the code.
  for (int32_t i = 0; i < 9; ++i)
    code = code * 10 + L[size_t(levels[i])] % 10;
  return code;
}

// Builds the controls of all pages once, hidden; later page changes only move, rename, show or
// hide them. DressPreview and ResetChoices come last because they use the preview figures and the
// name box created above.
TGY_CreateCharacter::TGY_CreateCharacter()
    : Preview(std::make_unique<TCw_RoleImage>()), ColourPreview(std::make_unique<TCw_RoleImage>()) {
  ClassTag = "TGY_CreateCharacter";
  SetPosition(0, 0);
  SetSize(800, 600);
  Movable = false;

  // OkButton and NextButton share one place, since page 5 shows one or the other. The four tags
  // are the cases of ButtonClick.
  OkButton = AddHiddenButton(this, "btn_ok_1", 434, 515, 88, 25, 1);
  NextButton = AddHiddenButton(this, "Btn_Next_2", 434, 515, 88, 25, 2);
  BackButton = AddHiddenButton(this, "Btn_Prev_L_2", 327, 515, 88, 25, 3);
  DefaultButton = AddHiddenButton(this, "Btn_Default", 475, 482, 75, 25, 4);
  for (TFq_FixedButton* b : {OkButton, NextButton, BackButton, DefaultButton})
    b->OnLeftUpTag = [this](int32_t Tag) { ButtonClick(Tag); };
  StyleArrows[0] = AddHiddenButton(this, "Btn_ArrowL_1", 178, 240, 17, 27, 5);
  StyleArrows[0]->SetHint("Prev style");
  StyleArrows[0]->OnLeftUp = [this] { PrevStyle(); };
  StyleArrows[1] = AddHiddenButton(this, "Btn_ArrowR_1", 386, 240, 17, 27, 6);
  StyleArrows[1]->SetHint("Next style");
  StyleArrows[1]->OnLeftUp = [this] { NextStyle(); };
  SexTabs[0] = AddHiddenButton(this, "SelectMale", 318, 479, 88, 21, 0);
  SexTabs[0]->SetHint("Male");
  SexTabs[1] = AddHiddenButton(this, "NotSelectFeMale", 518, 479, 120, 21, 0);
  SexTabs[1]->SetHint("female");
  // All ten style pictures exist from the start with an empty name; ShowMaleChoices and
  // ShowFemaleChoices name the current two. Clicking one selects its sex, not another style, which
  // is the job of the arrows.
  for (int32_t i = 0; i < 10; ++i) {
    const bool male = i < 5;
    const Place& p = male ? kMalePlaces[i] : kFemalePlaces[i - 5];
    TFq_FixedButton* picture = AddHiddenButton(this, "", p.Left, p.Top, p.Width, p.Height, i + 1);
    picture->OnLeftUp = [this, male] {
      if (male)
        ShowMaleChoices();
      else
        ShowFemaleChoices();
    };
    StylePictures[size_t(i)] = picture;
  }
  NameEditor = new TLoginBox(this);
  // Its frame is drawn from the picture: a box the player sees to type into.
  NameEditor->SetPicture("Panel27", 397, 360, 110, 22, false, 0, 0, 110, 22);
  NameEditor->SetMaxLength(int32_t(kMaxNameBytes));
  NameEditor->Visible = false;
  // Two arrows per stat, odd tags on the left to lower it and even tags on the right to raise it.
  // Tag 5 is the left arrow of stat 3, at y 361 + 29 * 2 = 419.
  for (int32_t n = 1; n <= 10; ++n) {
    const bool left = n % 2 == 1;
    TFq_FixedButton* arrow = AddHiddenButton(this, left ? "Btn_ArrowL_4" : "Btn_ArrowR_4",
                                             left ? 326 : 392, 361 + 29 * ((n - 1) / 2), 17, 27, n);
    arrow->OnLeftUpTag = [this](int32_t Tag) { StatArrowClick(Tag); };
    StatArrows[size_t(n - 1)] = arrow;
  }
  // The tag is the element the picture selects. SelectPatron swaps names and sizes but never the
  // sides: left stays 3, right stays 2.
  PatronPictures[0] = AddHiddenButton(this, "Icon_ElePatron_2", 261, 167, 171, 240, 3);
  PatronPictures[1] = AddHiddenButton(this, "Icon_ElePatron_1_1", 434, 168, 162, 240, 2);
  for (TFq_FixedButton* patron : PatronPictures)
    patron->OnLeftUpTag = [this](int32_t Tag) { SelectPatron(Tag); };
  static constexpr int32_t kArrowY[3] = {387, 422, 456};
  // Here the odd tags raise and the even tags lower, the opposite of the stat arrows. Tag 4 lowers
  // the second slider, green.
  for (int32_t n = 1; n <= 6; ++n) {
    const bool up = n % 2 == 1;
    TFq_FixedButton* arrow = AddHiddenButton(this, up ? "Btn_ArrowR_4" : "Btn_ArrowL_4",
                                             up ? 576 : 425, kArrowY[(n - 1) / 2], 17, 27, n);
    arrow->OnLeftUpTag = [this](int32_t Tag) { ColourArrowClick(Tag); };
    ColourArrows[size_t(n - 1)] = arrow;
  }
  for (int32_t n = 1; n <= 4; ++n) {
    TFq_FixedButton* part =
        AddHiddenButton(this, std::to_string(n).c_str(), 402 + 45 * (n - 1), 348, 44, 28, n);
    part->OnLeftUpTag = [this](int32_t Tag) { SelectColourPart(Tag); };
    ColourPartButtons[size_t(n - 1)] = part;
  }
  ElementIcon = new TGy_ElementIconPanel(this);
  ElementIcon->SetPosition(443, 167);
  ElementIcon->SetSize(25, 25);
  ElementIcon->Visible = false;
  DescriptionList = new TFq_SelectText(this);
  DescriptionList->Color = 0xFFFFFF;
  DescriptionList->Visible = false;
  TitleList = new TFq_SelectText(this);
  TitleList->Color = 0xFFFF;
  TitleList->SetBounds(460, 377, 140, 140);
  TitleList->Visible = false;

  for (TCw_RoleImage* image : {Preview.get(), ColourPreview.get()}) {
    image->SetSize(kPreviewWidth, kPreviewHeight);
    image->Visible = false;
    THuman& body = *image->Body;
    body.TargetId = -2;
    body.Kind = 1;
    body.FrameSet = kPreviewFrameSet;
    body.StateByte = 255;
    THuman& face = *image->Face;
    face.FrameSet = kFaceFrameSet;
    face.ScreenX = kFaceX;
    face.ScreenY = kFaceY;
  }
  DressPreview();
  ResetChoices();
}

// Defined here, where TCw_RoleImage is a complete type, as deleting the two previews requires.
TGY_CreateCharacter::~TGY_CreateCharacter() = default;

// A nonzero NoPassword ends the wizard at page 5 with OK and overrides AccountForm. Otherwise
// AccountForm picks which window asks for the password on page 6.
void TGY_CreateCharacter::Open(uint8_t NoPassword, uint8_t AccountForm) {
  NoPasswordStep = NoPassword;
  UseAccountPasswordForm = NoPassword == 0 ? AccountForm : 0;
  // A second opening starts over at the first page.
  Page = 0;
  // From page 0 a forward step lays out page 1. Show must come before StartDoors, which does
  // nothing while the window is hidden, and StartDoors then hides the controls of page 1 until the
  // doors are through.
  GoToPage(true);
  Show();
  StartDoors(1);
}

void TGY_CreateCharacter::Show() {
  TFq_FixedForm::Show();
  NameCheckPending = 0;
}

// Returns the wizard to its starting state, so the next opening plays the doors, their sound and
// the intro again. Sex, MaleStyle and FemaleStyle are not reset and carry over to that opening.
void TGY_CreateCharacter::Hide() {
  TFq_FixedForm::Hide();
  ResetChoices();
  DoorsOpened = false;
  DoorSoundPlayed = false;
  IntroFrame = 0;
  IntroDone = false;
}

// StatPool plus the sum of Stats stays 5 from here on, because StatArrowClick moves single points
// between them. No stat can therefore exceed 5, and one digit is enough to draw it.
void TGY_CreateCharacter::ResetStats() {
  StatPool = 5;
  Stats.fill(0);
}

// Sets the sliders and the digits of both previews together. As every part then holds 4, the
// sliders match whichever ColourPart is selected.
void TGY_CreateCharacter::ResetColours() {
  Sliders.fill(4);
  for (TCw_RoleImage* image : {Preview.get(), ColourPreview.get()}) {
    image->Body->PattDigits.fill(4);
    image->Face->PattDigits.fill(4);
  }
}

void TGY_CreateCharacter::ResetChoices() {
  Page = 0;
  Element = 3;
  if (NameEditor) NameEditor->Clear();
  ResetStats();
  ColourPart = 1;
  ResetColours();
  Personality = 0;
}

// Empties looks 1..6 and puts on the default clothes and shoes. GoToPage calls it on every change
// because page 5 undresses this figure.
void TGY_CreateCharacter::DressPreview() {
  THuman& body = *Preview->Body;
  for (size_t slot = 1; slot <= 6; ++slot)
    body.EquipLooks[slot] = {};
  body.EquipLooks[2].ItemId = kDefaultClothes;
  body.EquipLooks[5].ItemId = kDefaultShoes;
  body.FrameSet = kPreviewFrameSet;
}

// Splits style 1..10 into a model and a 0-based look: style 8 becomes model 4, look 2.
// FillCreateRequest later reads both from the figure, so this decides what is sent and not just
// what is shown.
void TGY_CreateCharacter::ApplyStyleToPreview() {
  const uint8_t model = CurrentStyle <= 5 ? 3 : 4;
  const uint8_t style = uint8_t((CurrentStyle - 1) % 5);
  SetFigureStyle(*Preview->Body, model, style);
  SetFigureStyle(*Preview->Face, model, style);
}

// Leaves out SexTabs and StylePictures, which LayOut hides itself on page 2. The two text lists
// are left visible too; GoToPage only empties them.
void TGY_CreateCharacter::HidePageControls() {
  for (TFq_FixedButton* b : {OkButton, NextButton, BackButton, DefaultButton})
    b->Visible = false;
  for (TFq_FixedButton* b : StyleArrows)
    b->Visible = false;
  NameEditor->Visible = false;
  for (TFq_FixedButton* b : StatArrows)
    b->Visible = false;
  for (TFq_FixedButton* b : ColourArrows)
    b->Visible = false;
  for (TFq_FixedButton* b : ColourPartButtons)
    b->Visible = false;
  for (TFq_FixedButton* b : PatronPictures)
    b->Visible = false;
  ElementIcon->Visible = false;
  ColourPreview->Visible = false;
  Preview->Visible = false;
}

// The controls of page 1 (or 2) while the doors move or the intro runs.
void TGY_CreateCharacter::SetPageControlsVisible(bool On) {
  if (Page == 1) {
    for (TFq_FixedButton* b : SexTabs)
      b->Visible = On;
    for (TFq_FixedButton* b : StyleArrows)
      b->Visible = On;
    StylePictures[size_t(MaleStyle - 1)]->Visible = On;
    StylePictures[size_t(FemaleStyle - 1)]->Visible = On;
    BackButton->Visible = NextButton->Visible = On;
  } else if (Page == 2) {
    NameEditor->Visible = On;
    BackButton->Visible = NextButton->Visible = On;
    Preview->Visible = On;
    DescriptionList->Visible = On;
  }
}

// Moves one page forward or back. The clean-up comes before LayOut, which shows only what the new
// page needs and relies on the rest being hidden already.
void TGY_CreateCharacter::GoToPage(bool Forward) {
  HidePageControls();
  NameLabelVisible = false;
  DescriptionList->Clear();
  TitleList->Clear();
  DescriptionList->LineHeight = 20;
  DescriptionList->SetSize(275, 80);
  Preview->ShowFace = true;
  Preview->Face->FrameSet = kFaceFrameSet;
  Preview->Face->ScreenX = kFaceX;
  Preview->Face->ScreenY = kFaceY;
  uint8_t next = Page;
  if (Forward && Page < 7) next = uint8_t(Page + 1);
  if (!Forward && Page > 0) next = uint8_t(Page - 1);
  // Must run before LayOut: page 5 copies the clothes from Preview to ColourPreview and then takes
  // them off Preview.
  DressPreview();
  LayOut(next, Page);
}

// Builds NewPage and stores it in Page only at the end, so an early return leaves Page to the
// branch taken. OldPage tells page 4 whether the player came back from the colours.
void TGY_CreateCharacter::LayOut(uint8_t NewPage, uint8_t OldPage) {
  const auto pageButtons = [this](int32_t BackX, int32_t NextX) {
    BackButton->SetPosition(BackX, 515);
    BackButton->Visible = true;
    NextButton->SetPosition(NextX, 515);
    NextButton->Visible = true;
  };
  switch (NewPage) {
    case 0:
      // Going back from page 1 leaves the wizard. Hide sets Page to 0 through ResetChoices, so
      // this case returns without reaching the assignment at the end.
      Send(63, 3);
      Hide();
      if (SelectCharacterForm) {
        SelectCharacterForm->Show();
        SelectCharacterForm->StartDoors(1);
      }
      GroundStage = 0;
      return;
    case 1:
      PageBackground = "Form_CreateRole_1";
      for (TFq_FixedButton* b : SexTabs)
        b->Visible = true;
      for (TFq_FixedButton* b : StyleArrows)
        b->Visible = true;
      // Names the two current pictures and sets CurrentStyle from the remembered sex. The loop
      // below then hides all ten, so that just one male and one female picture come back.
      if (Sex == 2)
        ShowFemaleChoices();
      else
        ShowMaleChoices();
      for (TFq_FixedButton* b : StylePictures)
        b->Visible = false;
      StylePictures[size_t(MaleStyle - 1)]->Visible = true;
      StylePictures[size_t(FemaleStyle - 1)]->Visible = true;
      pageButtons(307, 414);
      break;
    case 2:
      // CurrentStyle is final once page 1 is left, so the figure takes its look here and keeps it
      // on the later pages.
      ApplyStyleToPreview();
      PageBackground = "Form_CreateRole_2";
      for (TFq_FixedButton* b : SexTabs)
        b->Visible = false;
      for (TFq_FixedButton* b : StylePictures)
        b->Visible = false;
      NameEditor->Visible = true;
      if (InputDevice) InputDevice->SetFocusObject(NameEditor);
      pageButtons(327, 434);
      Preview->SetPosition(505, 200);
      Preview->Visible = true;
      DescriptionList->SetPosition(295, 430);
      DescriptionList->LineHeight = 22;
      DescriptionList->Visible = true;
      for (const char* line : {"Don't use indecent names", "Don't use already existing name",
                               "Don't use similar looking names"})
        DescriptionList->AddLine(line, "", "");
      break;
    case 3:
      PageBackground = "Form_CreateRole_3";
      pageButtons(327, 434);
      Preview->SetPosition(505, 200);
      Preview->Visible = true;
      NameLabelVisible = true;
      for (TFq_FixedButton* b : StatArrows)
        b->Visible = true;
      DescriptionList->SetBounds(457, 397, 126, 120);
      DescriptionList->LineHeight = 20;
      DescriptionList->Visible = true;
      TitleList->SetBounds(460, 377, 140, 140);
      TitleList->Visible = true;
      break;
    case 4:
      PageBackground = "Form_CreateRole_4";
      for (TFq_FixedButton* b : PatronPictures)
        b->Visible = true;
      pageButtons(327, 434);
      // Selecting the current element again refills the description that GoToPage has just
      // cleared.
      SelectPatron(Element);
      // Going back from page 5 discards the chosen colours; coming from page 3 leaves them alone.
      if (OldPage == 5) ResetColours();
      DescriptionList->SetBounds(275, 420, 320, 80);
      DescriptionList->Visible = true;
      break;
    case 5: {
      PageBackground = "Form_CreateRole_5";
      BackButton->SetPosition(327, 515);
      BackButton->Visible = true;
      // Without the password page this is the last step, so OK takes the place of Next.
      TFq_FixedButton* forward = NoPasswordStep ? OkButton : NextButton;
      forward->SetPosition(434, 515);
      forward->Visible = true;
      DefaultButton->Visible = true;
      THuman& body = *Preview->Body;
      // ColourPreview becomes a dressed copy with the colours held on entering the page. The
      // arrows change only Preview, so the copy keeps showing the earlier colours beside the
      // undressed figure.
      THuman& dressed = *ColourPreview->Body;
      SetFigureStyle(dressed, body.BodyType, body.LookVariant);
      // Has to follow SetFigureStyle, which zeroes BodyPicture.
      dressed.BodyPicture = body.BodyPicture;
      dressed.EquipLooks = body.EquipLooks;
      dressed.PattDigits = body.PattDigits;
      SetFigureStyle(*ColourPreview->Face, body.BodyType, body.LookVariant);
      ColourPreview->Face->PattDigits = Preview->Face->PattDigits;
      ColourPreview->ShowFace = true;
      ColourPreview->SetPosition(505, 200);
      ColourPreview->Visible = true;
      // Undresses Preview after its looks were copied; the next GoToPage dresses it again.
      for (size_t slot = 1; slot <= 6; ++slot)
        body.EquipLooks[slot] = {};
      Preview->SetPosition(305, 380);
      Preview->Visible = true;
      NameLabelVisible = true;
      for (TFq_FixedButton* b : ColourArrows)
        b->Visible = true;
      for (TFq_FixedButton* b : ColourPartButtons)
        b->Visible = true;
      ElementIcon->SetPosition(443, 167);
      ElementIcon->Visible = true;
      break;
    }
    case 6:
      if (NoPasswordStep) return;
      if (UseAccountPasswordForm) {
        if (!CBAccChangePass) return;
        CBAccChangePass->ShowSecondPasswordPage();
        // The password window's buttons are pointed at this wizard each time page 6 opens. The
        // handlers capture this, so they must not run once this window has been destroyed.
        CBAccChangePass->OkButton->OnLeftUp = [this] { AccountPasswordConfirmed(); };
        CBAccChangePass->CancelButton->OnLeftUp = [this] { AccountPasswordBack(); };
        CBAccChangePass->Show();
      } else {
        if (!InputPwAndDarkPw) return;
        InputPwAndDarkPw->Setup(1);
        InputPwAndDarkPw->OkButton->OnLeftUp = [this] { PasswordsConfirmed(); };
        InputPwAndDarkPw->CancelButton->OnLeftUp = [this] { PasswordsBack(); };
        InputPwAndDarkPw->Show();
      }
      break;
    default:
      return;
  }
  Page = NewPage;
}

// Makes the male side current: the arrows move next to it, and the female picture gets the name
// ending in _n. FemaleStyle 6..10 maps to picture numbers 1..5, hence the - 5. Only the two
// current pictures are renamed, so it has to run again after each style change.
void TGY_CreateCharacter::ShowMaleChoices() {
  StyleArrows[0]->SetPosition(178, 240);
  StyleArrows[1]->SetPosition(386, 240);
  Rename(SexTabs[0], "SelectMale");
  Rename(SexTabs[1], "NotSelectFeMale");
  Rename(StylePictures[size_t(MaleStyle - 1)], "Char_Male_" + std::to_string(MaleStyle));
  Rename(StylePictures[size_t(FemaleStyle - 1)],
         "Char_Female_" + std::to_string(FemaleStyle - 5) + "_n");
  CurrentStyle = MaleStyle;
  Sex = 1;
}

void TGY_CreateCharacter::ShowFemaleChoices() {
  StyleArrows[0]->SetPosition(412, 240);
  StyleArrows[1]->SetPosition(618, 240);
  Rename(SexTabs[0], "NotSelectMale");
  Rename(SexTabs[1], "SelectFeMale");
  Rename(StylePictures[size_t(MaleStyle - 1)], "Char_Male_" + std::to_string(MaleStyle) + "_n");
  Rename(StylePictures[size_t(FemaleStyle - 1)], "Char_Female_" + std::to_string(FemaleStyle - 5));
  CurrentStyle = FemaleStyle;
  Sex = 2;
}

// Steps back within the five styles of the current sex and wraps round: male 1 goes to 5, female 6
// goes to 10. The old picture is hidden before style changes, because style is a reference to the
// field that indexes it.
void TGY_CreateCharacter::PrevStyle() {
  uint8_t& style = Sex == 2 ? FemaleStyle : MaleStyle;
  const uint8_t first = Sex == 2 ? 6 : 1;
  StylePictures[size_t(style - 1)]->Visible = false;
  style = style == first ? uint8_t(first + 4) : uint8_t(style - 1);
  StylePictures[size_t(style - 1)]->Visible = true;
  if (Sex == 2)
    ShowFemaleChoices();
  else
    ShowMaleChoices();
}

// The mirror of PrevStyle: male 5 wraps to 1 and female 10 to 6.
void TGY_CreateCharacter::NextStyle() {
  uint8_t& style = Sex == 2 ? FemaleStyle : MaleStyle;
  const uint8_t first = Sex == 2 ? 6 : 1;
  StylePictures[size_t(style - 1)]->Visible = false;
  style = style == first + 4 ? first : uint8_t(style + 1);
  StylePictures[size_t(style - 1)]->Visible = true;
  if (Sex == 2)
    ShowFemaleChoices();
  else
    ShowMaleChoices();
}

// Runs the local checks first and asks the server only about a name that passes them. The page
// does not change here; that waits for RevNameCheck.
void TGY_CreateCharacter::CheckName() {
  const std::string& name = NameEditor->Text;
  if (name.empty()) return Note("No name");
  if (name.size() > kMaxNameBytes) return Note("Name is too long");
  if (!links::Ask(CreateCharacterLinks().NameAllowed, true, std::string_view(name)))
    return Note("Don't swear!");
  // The name enters the request record here and FillCreateRequest does not set it again, so this
  // is also the source of the name for the final request.
  CreateCharacterRequest().Name = name;
  Send(9, 2);
  // Blocks ButtonClick until the answer arrives, so the player cannot leave the page while its
  // name is being checked.
  NameCheckPending = 1;
}

// Handles the answer to 9/2. Result 0 moves on to the stats page; 1 and 2 keep the player on the
// name page with a message and let the buttons work again.
void TGY_CreateCharacter::RevNameCheck(uint8_t Result) {
  // An answer nobody asked for (not on the name page) changes nothing.
  if (Page != 2 || !Visible) return;
  switch (Result) {
    case 0:
      NameCheckPending = 0;
      GoToPage(true);
      break;
    case 1:
      NameCheckPending = 0;
      Note("Name in use, enter another!");
      break;
    case 2:
      NameCheckPending = 0;
      Note("Illegal name, enter another!");
      break;
    default:
      break;
  }
}

void TGY_CreateCharacter::ButtonClick(int32_t Tag) {
  if (NameCheckPending) return;
  switch (Tag) {
    case 1:
      if (Page != 5 || !NoPasswordStep) return;
      // SendCreate reads the colours, stats and element, which Hide resets, so the order matters.
      SendCreate(1);
      Hide();
      StopEffects(0);
      break;
    case 2:
      // On the name page Next only starts the check; on the stats page it insists that all five
      // points are spent.
      if (Page == 2) return CheckName();
      if (Page == 3 && StatPool != 0) return Note("Stats pts not spent");
      GoToPage(true);
      break;
    case 3:
      GoToPage(false);
      break;
    case 4:
      ResetColours();
      break;
    default:
      break;
  }
}

// Tag 5 takes a point from stat 3 and tag 6 gives it one, since (Tag + 1) / 2 is 3 for both. A
// stat at 0 or an empty pool makes the click do nothing.
void TGY_CreateCharacter::StatArrowClick(int32_t Tag) {
  if (Tag < 1 || Tag > 10) return;
  const size_t s = size_t((Tag + 1) / 2);
  if (Tag % 2 == 1) {
    if (Stats[s] == 0) return;
    --Stats[s];
    ++StatPool;
  } else {
    if (StatPool == 0) return;
    --StatPool;
    ++Stats[s];
  }
}

void TGY_CreateCharacter::ShowStatHint(int32_t Index) {
  if (Index < 1 || Index > 5) return;
  TitleList->Clear();
  TitleList->AddLine(kStats[Index - 1].Name, "", "");
  DescriptionList->Clear();
  DescriptionList->AddLine(kStats[Index - 1].Description, "", "");
}

void TGY_CreateCharacter::SelectPatron(int32_t NewElement) {
  // Clamps to the two patrons on offer, so Element is always 2 or 3 after this call.
  Element = uint8_t(NewElement < 2 ? 2 : NewElement > 3 ? 3 : NewElement);
  TFq_FixedButton* left = PatronPictures[0];
  TFq_FixedButton* right = PatronPictures[1];
  if (Element == 2) {
    Rename(left, "Icon_ElePatron_2_1");
    left->SetPosition(261, 167);
    left->SetSize(162, 240);
    Rename(right, "Icon_ElePatron_1");
    right->SetPosition(424, 167);
    right->SetSize(172, 240);
  } else {
    Rename(left, "Icon_ElePatron_2");
    left->SetPosition(261, 167);
    left->SetSize(171, 240);
    Rename(right, "Icon_ElePatron_1_1");
    right->SetPosition(434, 168);
    right->SetSize(162, 240);
  }
  ElementIcon->SetElement(Element, -1, -1, -1, -1, "", 0, false);
  DescriptionList->Clear();
  if (Element == 2) {
    for (const char* line : {"                Clotho   ", "Kind spirit born from morning dew.",
                             "Grants mortals kindness.", "Good at support skills and debuffs."})
      DescriptionList->AddLine(line, "", "");
  } else {
    for (const char* line : {"               Lachesis ", "Severe spirit born from dark fire.",
                             "Grants mortals courage.", "Good at area of attack skills."})
      DescriptionList->AddLine(line, "", "");
  }
}

// Loads the sliders from the figure. Without this the next arrow click would write the previous
// part's levels into the new part, as ColourArrowClick stores all three sliders.
void TGY_CreateCharacter::SelectColourPart(int32_t Part) {
  if (Part < 1 || Part > 4) return;
  ColourPart = uint8_t(Part);
  for (size_t i = 0; i < 3; ++i)
    Sliders[i] = Preview->Body->PattDigits[size_t(kCreationPartLevels[Part - 1][i])];
}

// Body and face carry their own digits, so both are set; otherwise the head and the figure would
// show different colours.
void TGY_CreateCharacter::SetColourLevel(int32_t Level, uint8_t Value) {
  Preview->Body->PattDigits[size_t(Level)] = Value;
  Preview->Face->PattDigits[size_t(Level)] = Value;
}

void TGY_CreateCharacter::ColourArrowClick(int32_t Tag) {
  if (Tag < 1 || Tag > 6) return;
  // Two tags share a slider: tags 3 and 4 both give index 1. The level stays within 0..9, the one
  // digit that ColourCodeOf can hold.
  uint8_t& slider = Sliders[size_t((Tag - 1) / 2)];
  if (Tag % 2 == 1 && slider < 9) ++slider;
  if (Tag % 2 == 0 && slider > 0) --slider;
  for (size_t i = 0; i < 3; ++i)
    SetColourLevel(kCreationPartLevels[ColourPart - 1][i], Sliders[i]);
}

// Read from the body's digits, not the sliders, because the sliders hold just one part at a time.
void TGY_CreateCharacter::ComputeColourCodes() {
  ColourCode1 = ColourCodeOf(Preview->Body->PattDigits, 1);
  ColourCode2 = ColourCodeOf(Preview->Body->PattDigits, 2);
}

// Copies everything but the name and the passwords; CheckName and SendCreate supply those.
// ComputeColourCodes must have run before it.
void TGY_CreateCharacter::FillCreateRequest() {
  TCreateCharacterRequest& q = CreateCharacterRequest();
  const THuman& body = *Preview->Body;
  q.Model = body.BodyType;
  q.Style = body.LookVariant;
  q.StyleWord = uint8_t(body.BodyPicture & 0xFF);
  q.ColourCode1 = ColourCode1;
  q.ColourCode2 = ColourCode2;
  q.Element = Element;
  q.Stats = Stats;
  q.Personality = Personality;
  q.NoPasswordStep = NoPasswordStep;
}

// Sends the creation request, 9/1 or 9/3 by Minor, then stores what a reconnect needs. For 9/1 the
// passwords come from InputPwAndDarkPw, or no character password is read when the password step is
// skipped; for 9/3 only the second password is read, from CBAccChangePass.
void TGY_CreateCharacter::SendCreate(uint8_t Minor) {
  ComputeColourCodes();
  FillCreateRequest();
  TCreateCharacterRequest& q = CreateCharacterRequest();
  std::string reconnectPassword;
  if (Minor == 1) {
    if (!NoPasswordStep && InputPwAndDarkPw) {
      q.Password = InputPwAndDarkPw->Password();
      q.SecondPassword = InputPwAndDarkPw->SecondPassword();
      // The character's password stands in for the account's on a
      // reconnect: the two are the same for the accounts this serves.
      reconnectPassword = q.Password;
    } else if (IDPassoredForm) {
      reconnectPassword = IDPassoredForm->LastPassword;
    }
  } else if (CBAccChangePass) {
    q.SecondPassword = CBAccChangePass->Boxes[2]->Text;
    // Copied now, because the remembered password is wiped at the end of this method.
    reconnectPassword = LoginAccount().RememberedPassword;
  }
  // If sending throws, the request and the local copy are wiped before the exception goes on. The
  // callers then skip their Hide, so the wizard stays open with its choices.
  try {
    Send(9, Minor);
  } catch (...) {
    WipeCreateCharacterRequest();
    platform::WipeSecret(reconnectPassword);
    throw;
  }
  WipeCreateCharacterRequest();
  std::string& remembered = LoginAccount().RememberedPassword;
  if (Minor == 1) {
    platform::WipeSecret(remembered);
    remembered = kRememberedPasswordPlaceholder;
  }
  // The reconnect data stays in memory for this run (never on disk).
  const uint8_t slot = SelectCharacterForm ? SelectCharacterForm->LastSlot : 1;
  LoginAccount().ReconnectSlot = slot;
  if (IDPassoredForm) IDPassoredForm->SetReconnect(IDPassoredForm->LastAccount, reconnectPassword);
  // Without a local player the id is 0, and a record is still saved under its key. Ids 100 and 101
  // get no record.
  const uint32_t id = LocalPlayer ? LocalPlayerBase()->CharId : 0;
  if (id != 100 && id != 101) {
    const int32_t group = SystemForm ? SystemForm->ChosenGroup : 0;
    const int32_t row = SystemForm ? SystemForm->ChosenRow : 0;
    SaveReconnectRecord(
        ReconnectKeyOf(id),
        TReconnectRecord(group, row, IDPassoredForm ? IDPassoredForm->LastAccount : std::string(),
                         reconnectPassword, slot));
  }
  platform::WipeSecret(reconnectPassword);
  if (Minor == 3) {
    platform::WipeSecret(remembered);
    remembered = kRememberedPasswordPlaceholder;
  }
}

void TGY_CreateCharacter::PasswordsConfirmed() {
  // Any result other than 0 keeps both windows open and sends nothing.
  if (!InputPwAndDarkPw || InputPwAndDarkPw->Validate(true) != 0) return;
  // Comes before both Hide calls, as it reads the passwords from the other window and the choices
  // from this one.
  SendCreate(1);
  InputPwAndDarkPw->Hide();
  Hide();
  StopEffects(0);
}

void TGY_CreateCharacter::PasswordsBack() {
  // Page is 6 here, so this lays out page 5 again with the chosen colours intact.
  GoToPage(false);
  if (InputPwAndDarkPw) InputPwAndDarkPw->Hide();
}

void TGY_CreateCharacter::AccountPasswordConfirmed() {
  if (!CBAccChangePass || !CBAccChangePass->CheckSecondPassword()) return;
  SendCreate(3);
  CBAccChangePass->Hide();
  Hide();
  StopEffects(0);
}

void TGY_CreateCharacter::AccountPasswordBack() {
  GoToPage(false);
  if (CBAccChangePass) CBAccChangePass->Hide();
}

// Hides the page's controls and notes the start time; AdvanceDoors does the rest. Kinds 0..3 are
// accepted, but only kind 1 makes the doors move. The sound plays once until Hide clears its flag.
void TGY_CreateCharacter::StartDoors(uint8_t Kind) {
  if (Kind >= 4 || !Visible || DoorsMoving) return;
  SetPageControlsVisible(false);
  DoorState = Kind;
  DoorStart = Kind == 0 ? 0 : double(GetTickCount());
  if (Kind == 1 && !DoorSoundPlayed) {
    PlaySoundByName("sound\\closedoor2.wav");
    DoorSoundPlayed = true;
  }
}

// A DoorStart of 0 means no movement is under way. When the travel ends, the controls that
// StartDoors hid are shown again and DoorsOpened stops further calls from doing anything.
void TGY_CreateCharacter::AdvanceDoors() {
  if (DoorStart == 0 || DoorState != 1 || DoorsOpened) return;
  DoorsMoving = true;
  bool opened = false;
  const int32_t d = CreationDoorOffset(double(GetTickCount()) - DoorStart, opened);
  if (opened) {
    DoorStart = 0;
    DoorsMoving = false;
    DoorsOpened = true;
    SetPageControlsVisible(true);
  }
  DoorOffset = d;
}

// Counts up at most one frame per call, so a slow paint delays the intro and does not skip frames.
// PaintTree acts on the frame number and ends the intro.
void TGY_CreateCharacter::AdvanceIntro() {
  if (!Visible || Page != 2 || IntroDone) return;
  const double now = double(GetTickCount());
  if (now - IntroStamp < kIntroFrameMs) return;
  ++IntroFrame;
  IntroStamp = now;
}

void TGY_CreateCharacter::Paint() {
  if (!Visible) return;
  AdvanceIntro();
  AdvanceDoors();
  // Until the doors are through, the page itself is not drawn; PaintTree draws the two halves
  // instead.
  if (!DoorsOpened && !IntroDone) return;
  if (Page == 2 && !IntroDone) return;
  if (Page >= 1 && Page <= 5) {
    const int32_t x = Page == 1 ? 140 : Page == 4 ? 229 : 228;
    const int32_t y = Page == 4 ? 111 : 110;
    DrawNamedPicture(PageBackground.c_str(), x, y);
  }
  if (PicDB) {
    const int32_t logo = PicDB->IndexOfName("Icon_LoginLogo_1");
    if (logo >= 0) PicDB->Draw(logo, int32_t(ScreenWidth) - PicDB->PicWidth(logo), 0, true, 0);
  }
  DrawNamedPicture("Icon_CreateRole_1", 271, 40);
  // Page 6 belongs to the password window, so only the logo and the title are drawn behind it.
  if (Page == 6) return;
  if (Preview->Visible) Preview->Paint();
  if (ColourPreview->Visible) ColourPreview->Paint();
  if (Page == 3) {
    DrawDigit("Num_Yellow3_1", StatPool, 376, 346);
    for (int32_t i = 1; i <= 5; ++i)
      DrawDigit("Num_White3_2", Stats[size_t(i)], 362, 367 + 29 * (i - 1));
  } else if (Page == 5) {
    DrawNamedPicture("Panel25", 353 + 46 * ColourPart, 346);
    // Each level is 15 pixels wide: level 4 gives a bar of 60, level 9 one of 135, and level 0
    // draws nothing.
    DrawBar("Color_R", Sliders[0] * 15, 446, 394);
    DrawBar("Color_G", Sliders[1] * 15, 446, 429);
    DrawBar("Color_B", Sliders[2] * 15, 446, 464);
  }
  if (NameLabelVisible) {
    const std::string& name = NameEditor->Text;
    // Centres the name on x 555, counting 8 pixels per byte: a 10-byte name starts at 515.
    const int32_t x = 555 - 4 * int32_t(name.size());
    Tju_Chinese::DrawText(x, 170, 1, 0xFFFFFF, 0, 800 - x, 16, name);
  }
}

void TGY_CreateCharacter::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  if (Page == 3) {
    for (int32_t i = 1; i <= 5; ++i) {
      // The hover rows are 27 pixels high and 29 apart, in line with the stat arrows: row 3 covers
      // y 419 to 445. Between rows nothing changes, so the last hint stays on show.
      const int32_t top = 361 + 29 * (i - 1);
      if (Device.MouseX >= 270 && Device.MouseX < 410 && Device.MouseY >= top &&
          Device.MouseY < top + 27)
        ShowStatHint(i);
    }
  }
  TFq_FixedForm::PaintTree(Device);
  // Plays the intro once the doors are through: frame 1 shows a picture, and from frame 2 on the
  // page background and controls appear. IntroDone then lets Paint draw page 2, and later visits
  // to that page skip the intro until Hide.
  if (DoorsOpened && Page == 2 && !IntroDone) {
    SetPageControlsVisible(false);
    if (IntroFrame == 1) DrawNamedPicture("CreateCharAnime_02", 289, 164);
    if (IntroFrame >= 2) {
      DrawNamedPicture(PageBackground.c_str(), 228, 110);
      SetPageControlsVisible(true);
      IntroDone = true;
      IntroFrame = 0;
    }
  }
  if (!DoorsOpened) {
    // The halves move towards each other: at offset 52 the left one is at x 52 and the right one
    // at 489.
    DrawNamedPicture("CreateLeft", DoorOffset, 110);
    DrawNamedPicture("CreateRight", 541 - DoorOffset, 110);
  }
}
