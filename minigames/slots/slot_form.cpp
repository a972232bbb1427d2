// The button window's cases for the slot machines: their layout, and the
// third machine's payment answers.
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "minigames/frame/game_explain.h"
#include "minigames/slots/slotmach_game.h"
#include "minigames/turn_egg/trun_egg_form.h"

namespace {

void SlotPictureSize(const std::string& Name, int32_t& W, int32_t& H) {
  // Both sizes start at zero, so a missing database or picture gives a button of no size instead
  // of stale numbers.
  W = H = 0;
  if (!PicDB) return;
  const int32_t pic = PicDB->IndexOrLoad(Name);
  if (pic < 0) return;
  W = PicDB->PicWidth(pic);
  H = PicDB->PicHeight(pic);
}

void PlaceThird(TFq_FixedButton& B, const std::string& Picture, int32_t X, int32_t Y) {
  int32_t w = 0, h = 0;
  SlotPictureSize(Picture, w, h);
  B.SetPicture(Picture, X, Y, w, h / 3, true, 0, 0, w, h / 3);
}

// The item's description from its record; empty for an unknown item.
std::string SlotPrizeDescription(uint16_t Id) {
  // Record 0 stands for "not found", and id 0 is not looked up; both end in an empty hint.
  const uint32_t record = ItemTable && Id != 0 ? ItemTable->IndexOf(Id) : 0;
  if (record == 0) return {};
  return ItemTable->Record(record).Str(tables::item_field::Description,
                                       tables::item_field::DescriptionCapacity);
}

}  // namespace

void TTrunEggForm::LayoutForSlots(uint8_t Type) {
  PlaceThird(*PlayButton, "SlotmachBtnBG", Type == 10 ? 696 : 697, 265);
  PlaceThird(*StarButton, "SlotmatchStarBtn", 710, 130);
  PlaceThird(*CoinButton, "CoinBtn", 718, 34);
  // Everything is hidden first because the loop below starts at 1: icon 0 stays hidden, as the
  // consolation prize has no place on the board.
  for (int32_t i = 0; i < kIcons; ++i)
    PrizeIcons[size_t(i)]->Visible = false;
  for (int32_t i = 1; i <= TSlotmachGame::kPrizes; ++i) {
    TWk_EquipImage* icon = PrizeIcons[size_t(i)];
    icon->ItemId = TSlotmachGame::PrizeItem(Type, i);
    // Icon and prize share one index, five to a column: prize 7 goes to x 489 and y 112 + 55 * 1 =
    // 167.
    icon->SetPosition(TSlotmachGame::PrizeX(i), TSlotmachGame::PrizeY(i));
    icon->SetSize(32, 32);
    // Only the third machine tells what its prizes are.
    icon->SetHint(Type == 19 ? SlotPrizeDescription(uint16_t(icon->ItemId)) : std::string());
    icon->Visible = true;
  }
}

bool TTrunEggForm::CanPay() const {
  const TSlotmachGame* m = RunningSlotmach();
  return m && m->CanPay();
}

// A yes doesn't start the spin. It sets the game's PayConfirmed, which the next Play() finds and
// StartSpinRequest() uses up. If the price can't be met, the answer is handled as a cancel after
// the message.
void TTrunEggForm::PayConfirmed() {
  if (GameExplain && GameExplain->ExitButton) GameExplain->ExitButton->Visible = true;
  TSlotmachGame* m = RunningSlotmach();
  if (!m) return;
  if (CanPay()) {
    m->PayConfirmed = true;
    return;
  }
  if (m->PayKind == 1) ShowTimedMessage("Insufficient points!", 800);
  if (m->PayKind == 2 || m->PayKind == 3) ShowTimedMessage("Not enough token", 800);
  PayCancelled();
}

void TTrunEggForm::PayCancelled() {
  if (GameExplain && GameExplain->ExitButton) GameExplain->ExitButton->Visible = true;
  // Setting AskPayment again makes the next question offer the choice between points and tokens,
  // for a player who holds tokens.
  if (TSlotmachGame* m = RunningSlotmach()) m->AskPayment = true;
}
