// The city-war tactics window.
#include "features/city/windows/town_tactic_form.h"

#include <exception>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/ui/soldier_orders.h"
#include "features/city/model/struct_manage.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "platform/registration.h"
#include "player/local_player_parts.h"
#include "player/player.h"

TTownTacticForm* TownTacticForm = nullptr;

namespace {

// The three tables share the row number as index; rows count from 1, so entry 0 is a filler. A new
// row needs an entry in each of them.
constexpr uint16_t kTacticKinds[TTownTacticForm::kRows + 1] = {0, 137, 141, 142, 143, 145};
// Shifts for the building pictures, added to the row's place in DrawKinds; the buttons are not
// moved by them.
constexpr int32_t kTacticOffsetX[TTownTacticForm::kRows + 1] = {0, 0, 0, -55, 0, 0};
constexpr int32_t kTacticOffsetY[TTownTacticForm::kRows + 1] = {0, -21, -21, -45, -21, -21};

const char* TacticPicture(uint8_t Tactic) {
  switch (Tactic) {
    case 1:
      return "Btn_TacForward";
    case 2:
      return "Btn_TacStand";
    case 3:
      return "Btn_TacBack";
    case 4:
      return "Btn_TacRetreat";
    default:
      return "";
  }
}

void SetButtonPicture(TFq_FixedButton* Button, const char* Name) {
  // Paint calls this for each row every time, so an unchanged name must keep its index. A new name
  // drops it, since the old index belongs to the old picture.
  if (Button->PictureName == Name) return;
  Button->PictureName = Name;
  Button->PictureIndex = -1;
}

bool TacticInBox(int32_t X, int32_t Y, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  // The right and bottom edges lie outside: Left 10 with Width 5 covers 10 to 14. Boxes that touch
  // therefore share no pixel.
  return X >= Left && X < Left + Width && Y >= Top && Y < Top + Height;
}

}  // namespace

TTownTacticForm::TTownTacticForm() {
  ClassTag = "TTownTacticForm";
  SetPicture("Form_TownTactic", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", 212, 23, 17, 17);
  CloseButton = NewPictureButton(this, "Btn_Close_2", 86, 376, 67, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->CloseSound = true;
    b->OnLeftUp = [this] { CloseClick(); };
  }
  // The chooser lies over the rows above its own (an earlier child lies on top).
  for (uint8_t t = 1; t <= 4; ++t) {
    TFq_FixedButton* b =
        NewPictureButton(this, TacticPicture(t), kButtonLeft, 0, kButtonWidth, kButtonHeight);
    b->Tag = t;
    b->Visible = false;
    b->OnLeftUp = [this, t] { ChooseTactic(t); };
    ChooserButtons[t] = b;
  }
  // Both buttons of a row start at the first place; LayoutRows gives them their real height and
  // visibility at each paint. The row number is captured by value, so each handler keeps its own.
  for (int32_t row = 1; row <= kRows; ++row) {
    TFq_FixedButton* target =
        NewPictureButton(this, "Btn_SetTownTarget", kButtonLeft, 53, kButtonWidth, kButtonHeight);
    target->Tag = row;
    target->OnLeftUp = [this, row] { TownTargetClick(row); };
    TargetButtons[size_t(row)] = target;
    TFq_FixedButton* tactic =
        NewPictureButton(this, TacticPicture(1), kButtonLeft, 88, kButtonWidth, kButtonHeight);
    tactic->Tag = row;
    tactic->OnLeftUp = [this, row] { RowTacticClick(row); };
    TacticButtons[size_t(row)] = tactic;
  }
  NextButton = NewPictureButton(this, "Btn_ArrowR_1", 172, 397, 17, 27);
  NextButton->OnLeftUp = [this] { NextPageClick(); };
  PrevButton = NewPictureButton(this, "Btn_ArrowL_1", 111, 397, 17, 27);
  PrevButton->OnLeftUp = [this] { PrevPageClick(); };
  Reset();
}

TTownTacticForm::~TTownTacticForm() {
  // Leaves the global alone when it points at another instance.
  if (TownTacticForm == this) TownTacticForm = nullptr;
}

// Brings the window back to its starting state, along with the choice TownTactic() hands out,
// which lives outside this form. EditedRow 0 means no row is being edited, and the handlers that
// use it check for that.
void TTownTacticForm::Reset() {
  TacticPayload.clear();
  TTownTacticChoice& choice = TownTactic();
  choice.TargetCommand.clear();
  choice.TacticKind = 0;
  choice.SelectedSoldier = 0;
  EditedRow = 0;
  ChooserLeft = ChooserTop = 0;
  CloseChooser();
  for (int32_t row = 1; row <= kRows; ++row) {
    Shown[size_t(row)] = Saved[size_t(row)] = 1;
    Kinds[size_t(row)] = kTacticKinds[row];
    OffsetX[size_t(row)] = kTacticOffsetX[row];
    OffsetY[size_t(row)] = kTacticOffsetY[row];
    InBattle[size_t(row)] = false;
  }
  Page = PageCount = 1;
}

void TTownTacticForm::Show() {
  TFq_FixedForm::Show();
  // Units are looked up on opening and not at each paint, so a later change on the field does not
  // alter the rows until the search runs again.
  FindKindsInBattle();
}

bool TTownTacticForm::Listed(int32_t Row) const {
  if (Row < 1 || Row > kRows) return false;
  // Outside battle every row is listed; in battle a row needs at least one of the player's own
  // units from its building.
  return !LocalPlayerInBattle() || InBattle[size_t(Row)];
}

void TTownTacticForm::FindKindsInBattle() {
  InBattle.fill(false);
  const TFightField* field = FightField();
  // Without a field or a player the flags stay false, so in battle no row would be listed.
  if (!field || !LocalPlayer) return;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    const TFightHum* f = field->ShownCandidate(slot);
    // Skips empty slots and units that belong to someone else.
    if (!f || f->CharId == 0 || f->FOwnerId != LocalPlayer->Id) continue;
    for (int32_t row = 1; row <= kRows; ++row)
      if (f->IsUnitOfBuilding(Kinds[size_t(row)])) {
        InBattle[size_t(row)] = true;
        // A unit counts for the first row that accepts it.
        break;
      }
  }
}

void TTownTacticForm::CountPages() {
  int32_t n = 0;
  for (int32_t row = 1; row <= kRows; ++row)
    if (Listed(row)) ++n;
  // Rounds up: with four rows a page, say, five listed rows give 1 + 1 = 2 pages, while four give
  // 1 + 0.
  PageCount = n / kRowsPerPage + (n % kRowsPerPage != 0 ? 1 : 0);
  if (PageCount < 1) PageCount = 1;
  // The list can shrink when a battle starts, so a page that no longer exists falls back to the
  // last one. No rows at all still count as one page.
  if (Page > PageCount) Page = PageCount;
  if (Page < 1) Page = 1;
  NextButton->Visible = PrevButton->Visible = PageCount != 1;
}

// Hides all row buttons and then shows those of the current page. Rows that are not listed leave
// no gap, because the place depends on the count of listed rows and not on the row number.
void TTownTacticForm::LayoutRows() {
  for (int32_t row = 1; row <= kRows; ++row) {
    TacticButtons[size_t(row)]->Visible = false;
    TargetButtons[size_t(row)]->Visible = false;
  }
  // Must come before the loop, which relies on Page being within range.
  CountPages();
  int32_t i = 0;
  for (int32_t row = 1; row <= kRows; ++row) {
    if (!Listed(row)) continue;
    ++i;
    if (i <= (Page - 1) * kRowsPerPage) continue;
    // The place on the page, from 1 up; a remainder of 0 is the last place. Place 2 puts the
    // target button at 53 + 83 = 136 and the tactic button at 88 + 83 = 171.
    const int32_t c = i % kRowsPerPage == 0 ? kRowsPerPage : i % kRowsPerPage;
    TargetButtons[size_t(row)]->Top = 53 + 83 * (c - 1);
    TacticButtons[size_t(row)]->Top = 88 + 83 * (c - 1);
    TargetButtons[size_t(row)]->Visible = true;
    TacticButtons[size_t(row)]->Visible = true;
    if (i >= Page * kRowsPerPage) break;
  }
}

// Walks the listed rows just as LayoutRows does, with the same 83-pixel step, so each picture
// stands beside its buttons. A change to the paging has to be made in both.
void TTownTacticForm::DrawKinds() {
  const TPoint w = AbsolutePos();
  int32_t i = 0, k = 0;
  for (int32_t row = 1; row <= kRows; ++row) {
    if (!Listed(row)) continue;
    ++i;
    if (i <= (Page - 1) * kRowsPerPage) continue;
    ++k;
    if (StructManage && PicDB) {
      TRect source{}, dest{};
      const int32_t picture =
          StructManage->FitStructPicture(Kinds[size_t(row)], 0, 60, 60, 0, source, dest);
      // A negative number means there is no picture to draw; the row still keeps its place.
      if (picture >= 0)
        PicDB->Draw(picture, w.X + 20 + OffsetX[size_t(row)],
                    w.Y + 48 + 83 * (k - 1) + OffsetY[size_t(row)], true, 0);
    }
    if (i >= Page * kRowsPerPage) break;
  }
  DrawMainInfoPair(w.X + 136, w.Y + 406, Page, PageCount);
}

void TTownTacticForm::Paint() {
  try {
    TFq_FixedForm::Paint();
    DrawKinds();
    LayoutRows();
    // The buttons follow Shown at each paint, so ChooseTactic has just the array to change.
    for (int32_t row = 1; row <= kRows; ++row)
      SetButtonPicture(TacticButtons[size_t(row)], TacticPicture(Shown[size_t(row)]));
  } catch (const std::exception&) {
  }
}

// Closes the chooser once the mouse leaves both it and the row button beneath. The two boxes touch
// without a gap, so moving from the button up into the column does not close it.
void TTownTacticForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (!Visible || !ChooserOpen) return;
  const TPoint w = AbsolutePos();
  const int32_t left = w.X + ChooserLeft, top = w.Y + ChooserTop;
  const bool overColumn = TacticInBox(Device.MouseX, Device.MouseY, left, top - 4 * kButtonHeight,
                                      kButtonWidth, 4 * kButtonHeight);
  const bool overRow =
      TacticInBox(Device.MouseX, Device.MouseY, left, top, kButtonWidth, kButtonHeight);
  if (!overColumn && !overRow) CloseChooser();
}

void TTownTacticForm::RowTacticClick(int32_t Row) {
  if (Row < 1 || Row > kRows) return;
  // Copied at the click, because LayoutRows moves the button from page to page.
  ChooserLeft = TacticButtons[size_t(Row)]->Left;
  ChooserTop = TacticButtons[size_t(Row)]->Top;
  // A second click closes the chooser again.
  if (ChooserOpen)
    CloseChooser();
  else
    OpenChooser();
  EditedRow = uint8_t(Row);
}

void TTownTacticForm::OpenChooser() {
  ChooserOpen = true;
  for (int32_t t = 1; t <= 4; ++t) {
    // Stacks the four buttons upwards from the row's own: tactic 1 ends up four heights above it,
    // and tactic 4 directly above it.
    ChooserButtons[size_t(t)]->SetPosition(
        ChooserLeft, ChooserTop - 4 * kButtonHeight + (t - 1) * kButtonHeight);
    ChooserButtons[size_t(t)]->Visible = true;
  }
}

void TTownTacticForm::CloseChooser() {
  ChooserOpen = false;
  for (int32_t t = 1; t <= 4; ++t)
    if (ChooserButtons[size_t(t)]) ChooserButtons[size_t(t)]->Visible = false;
}

// Both callers check EditedRow first; with 0 this would send the filler kind.
void TTownTacticForm::SendTactic(uint8_t Tactic) {
  const uint16_t kind = Kinds[EditedRow];
  // Set before Send, since the builder registered for 90, 33 takes the body from here. The kind
  // goes low byte first: row 1 with tactic 1 gives the bytes 1, 137, 0, 1.
  TacticPayload = {char(1), char(kind & 0xFF), char(kind >> 8), char(Tactic)};
  if (FConnect) FConnect->Send(90, 33, 0);
}

void TTownTacticForm::ChooseTactic(uint8_t Tactic) {
  if (EditedRow < 1 || EditedRow > kRows) return;
  // The row shows the choice at once, without waiting for an answer.
  Shown[EditedRow] = Tactic;
  if (Tactic == 4) {
    // A retreat is asked first; a refusal leaves the row showing it.
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Want to retreat?", true, [this] { ConfirmRetreat(); }, [] {}, false);
  } else {
    SendTactic(Tactic);
  }
  CloseChooser();
}

void TTownTacticForm::ConfirmRetreat() {
  // Runs later, from the message box; a Reset in between sets EditedRow to 0, and then nothing is
  // sent.
  if (EditedRow < 1 || EditedRow > kRows) return;
  SendTactic(4);
}

void TTownTacticForm::TownTargetClick(int32_t Row) {
  if (Row < 1 || Row > kRows) return;
  TTownTacticChoice& choice = TownTactic();
  // Holds the row number, not the building kind from Kinds.
  choice.TacticKind = uint8_t(Row);
  if (MouseInfo) MouseInfo->SetCursorKind(7);
  if (FightManage) FightManage->StartTownTargetPick();
  // Drops the command of an earlier pick, so that it cannot be taken for the new target.
  choice.TargetCommand.clear();
}

void TTownTacticForm::CloseClick() {
  Shown = Saved;
  Hide();
}

void TTownTacticForm::NextPageClick() {
  // Changing Page is enough, as the next paint lays out the rows anew. Page stays between 1 and
  // PageCount.
  if (Page + 1 <= PageCount) ++Page;
}

void TTownTacticForm::PrevPageClick() {
  if (Page - 1 >= 1) --Page;
}

void RegisterTownTacticRequests(net::Composer& Builders) {
  // The pair 90, 33 must match the Send in SendTactic. Without a window the body is built from an
  // empty text.
  Builders.on(
      90, 33,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(
            net::Body(90, 33).bytes(TownTacticForm ? TownTacticForm->TacticPayload : "").take());
      },
      "features/city");
}

void RegisterWindowClasses_townTactic(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TTownTacticForm", registration::WindowClass<TTownTacticForm>(
                                             "features/city", {&TownTacticForm}));
}

void RegisterTownTacticWorldEntry(registration::StepRegistry& Entry) {
  Entry.Register("TownTactic", [] {
    // Clears what was chosen in the previous session before the new one begins.
    if (TownTacticForm) TownTacticForm->Reset();
  });
}
