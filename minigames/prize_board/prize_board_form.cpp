// The reel boards' windows: Start, Close and the prize buttons with their
// hints.
#include "minigames/prize_board/prize_board_form.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "minigames/prize_board/prize_board_game.h"
#include "platform/display_globals.h"

// Builds the three boards' windows and passes their clicks on to the machine that is running. The
// base class does the work for all three, and its Board number picks the prize list, the hint
// style and the machine that may receive a click. The windows hold no game state and are separate
// from the machine, so Start and Close look it up at click time and do nothing when it is missing.
// The global pointers name the live windows and are cleared by the destructors.
TPrizeBoardForm* PrizeBoardForm = nullptr;
TPrizeBoardSecForm* PrizeBoardSecForm = nullptr;
TPrizeBoardThirdForm* PrizeBoardThirdForm = nullptr;

namespace {

// IndexOf gives 0 for an unknown id, so record 0 means no item and the text is empty.
std::string BoardItemDescription(uint16_t Id) {
  const uint32_t record = ItemTable ? ItemTable->IndexOf(Id) : 0;
  if (record == 0) return {};
  return ItemTable->Record(record).Str(tables::item_field::Description,
                                       tables::item_field::DescriptionCapacity);
}

// The machine of this window's board while it runs.
TSportPrizeBoard* BoardOf(uint8_t Board) {
  // A window whose board is not the one being played gets null, so its clicks cannot reach another
  // board's machine.
  TSportPrizeBoard* m = RunningPrizeBoard();
  return m && m->Board == Board ? m : nullptr;
}

}  // namespace

TPrizeBoardForm::TPrizeBoardForm(uint8_t ABoard) : Board(ABoard) {
  ClassTag = Board == 1   ? "TPrizeBoardForm"
             : Board == 2 ? "TPrizeBoardSecForm"
                          : "TPrizeBoardThirdForm";
  Movable = false;
  SetPosition(230, 30);
  SetSize(800, 600);
  // No picture: with the pixel test on, the window's own area is never hit.
  PixelHitTest = true;
  CloseButton = NewPictureButton(this, "Hunting_Exit_Btn", 700, 573, 57, 26);
  CloseButton->SetHint("Close");
  CloseButton->OnLeftDown = [this] { CloseClick(); };
  // The picture has to be in PicDB before the button below asks for it by name. The loose file in
  // the pic folder is tried first and the packs only if the name is still unknown.
  if (PicDB && PicDB->IndexOfName("PrizeBoard_Start") < 0) {
    PicDB->LoadBmpFile(ExeDir + "pic\\", "PrizeBoard_Start", 0, true);
    if (PicDB->IndexOfName("PrizeBoard_Start") < 0)
      PicDB->LoadFromPacks("PrizeBoard_Start", 0, 0, true);
  }
  StartButton = NewPictureButton(this, "PrizeBoard_Start", 683, 409, 84, 84);
  StartButton->SetHint("Start");
  StartButton->OnLeftDown = [this] { StartClick(); };
  // Empty, hidden placeholders that LayoutPrizes fills later. Index 0 stays null, so loops over
  // PrizeButtons must start at 1.
  for (int32_t s = 1; s <= 10; ++s) {
    TFq_FixedButton* b = NewPictureButton(this, "", 0, 0, 0, 0);
    b->Visible = false;
    PrizeButtons[size_t(s)] = b;
  }
  Visible = false;
}

// This also runs when a second or third board's window is destroyed; the comparison keeps that
// from clearing the first board's pointer.
TPrizeBoardForm::~TPrizeBoardForm() {
  if (PrizeBoardForm == this) PrizeBoardForm = nullptr;
}

void TPrizeBoardForm::LayoutPrizes() {
  for (int32_t s = 1; s <= 10; ++s) {
    TFq_FixedButton* b = PrizeButtons[size_t(s)];
    const uint16_t id = TSportPrizeBoard::BoardPrizeId(Board, s);
    const int32_t x = TSportPrizeBoard::kPrizePositions[size_t(s)][0];
    const int32_t y = TSportPrizeBoard::kPrizePositions[size_t(s)][1];
    // An item missing from the table still gets a visible 32 x 32 button, with no picture name and
    // no hint. A known item without a picture has that size too, but keeps its hint.
    const bool known = ItemTable && ItemTable->IndexOf(id) != 0;
    const int32_t pic = known ? ItemTable->GetPictureIndex(id) : -1;
    const int32_t w = pic >= 0 && PicDB ? PicDB->PicWidth(pic) : 32;
    const int32_t h = pic >= 0 && PicDB ? PicDB->PicHeight(pic) : 32;
    b->SetPicture(known ? std::to_string(id) : std::string(), x, y + 24, w, h, true, 0, 0, w, h);
    // Set after SetPicture so that the index from the item table is the one that stands.
    b->PictureIndex = pic;
    b->StopAnimation();
    b->SetHint(!known       ? std::string()
               : Board == 2 ? ItemTable->GetName(id) + TPrizeBoardSecForm::StatHint(id)
                            : BoardItemDescription(id));
    b->Visible = true;
  }
}

void TPrizeBoardForm::Show() {
  LayoutPrizes();
  TFq_Form::Show();
}

void TPrizeBoardForm::StartClick() {
  if (TSportPrizeBoard* m = BoardOf(Board)) m->StartClick();
}

void TPrizeBoardForm::CloseClick() {
  if (TSportPrizeBoard* m = BoardOf(Board)) m->CloseClick();
}

TPrizeBoardSecForm::TPrizeBoardSecForm() : TPrizeBoardForm(2) {}

TPrizeBoardSecForm::~TPrizeBoardSecForm() {
  if (PrizeBoardSecForm == this) PrizeBoardSecForm = nullptr;
}

// Rank 3 gives 6 in the text; an unknown item gives 0.
std::string TPrizeBoardSecForm::StatHint(uint16_t ItemId) {
  const uint32_t record = ItemTable ? ItemTable->IndexOf(ItemId) : 0;
  const int32_t param = record ? ItemTable->Record(record).U8(tables::item_field::Rank) : 0;
  return ": put in equip to increase stats" + std::to_string(param * 2) + "Stat Point";
}

TPrizeBoardThirdForm::TPrizeBoardThirdForm() : TPrizeBoardForm(3) {}

TPrizeBoardThirdForm::~TPrizeBoardThirdForm() {
  if (PrizeBoardThirdForm == this) PrizeBoardThirdForm = nullptr;
}

// Each window name goes with its own global pointer, the same one that the window's destructor
// clears.
void RegisterWindowClasses_prizeBoard(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPrizeBoardForm",
                      registration::WindowClass<TPrizeBoardForm>("minigames", {&PrizeBoardForm}));
  Factories.AddWindow("TPrizeBoardSecForm", registration::WindowClass<TPrizeBoardSecForm>(
                                                "minigames", {&PrizeBoardSecForm}));
  Factories.AddWindow("TPrizeBoardThirdForm", registration::WindowClass<TPrizeBoardThirdForm>(
                                                  "minigames", {&PrizeBoardThirdForm}));
}
