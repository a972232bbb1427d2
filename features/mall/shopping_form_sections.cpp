/*
 * Moves the mall window between its tabs and sections, and hands a page slot's offer to the gift
 * window. Sections are numbered: 1 games, 2 normal goods, 3 exchange, 4 gold, 5 forge, 6 the saved
 * list. An opener changes the skin, then SelectSection or SelectTab records the new state, presses
 * its button and returns to page 1. SubWindowOpen is the shared lock: GiftClick sets it, and while
 * it stands the openers only ask the player to close the other window. The game section also needs
 * the flag that GameSectionReply stores.
 */
#include "actors/base_player.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_form_rules.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/refill_form.h"
#include "hud/system_form.h"
#include "items/item_icon.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "player/usability_checks.h"

using namespace mall_rules;

namespace {

// The mini-games may not be started from this map.
constexpr uint16_t kSectionsNoGameMap = 10072;
// The settings window's action that opens the top-up window.
constexpr uint8_t kSectionsTopUpAction = 10;

// Every skin is loaded on first use and centres the window again.
void SectionsChangeSkin(TKz_ShoppingForm& form, const char* name) {
  if (PicDB) PicDB->LoadBmpFile(ExeDir + "Menu\\Skins\\white\\", name, 0, false);
  const int32_t w = TKz_ShoppingForm::kWidth;
  const int32_t h = TKz_ShoppingForm::kHeight;
  // The screen sizes are made signed first, so a screen smaller than the window gives a negative
  // offset instead of a huge unsigned one.
  form.SetPicture(name, (int32_t(ScreenWidth) - w) / 2, (int32_t(ScreenHeight) - h) / 2, w, h, true,
                  0, 0, w, h);
}

void SectionsShowTabs(TKz_ShoppingForm& form, bool shown) {
  for (int32_t n = 1; n <= 7; ++n)
    form.TabButtons[size_t(n)]->Visible = shown;
}

// Slots count from 1 to 8. The buttons stay hidden until the page drawing finds offers to fill
// them.
void SectionsHideSlotButtons(TKz_ShoppingForm& form) {
  for (int32_t i = 1; i <= 8; ++i) {
    form.BuyButtons[size_t(i)]->Visible = false;
    form.GiftButtons[size_t(i)]->Visible = false;
  }
}

// The buy buttons read "Buy" or, in the exchange section, "Exchange".
void SectionsSetBuyPicture(TKz_ShoppingForm& form, const char* name) {
  for (int32_t i = 1; i <= 8; ++i) {
    TFq_FixedButton* b = form.BuyButtons[size_t(i)];
    b->SetPicture(name, b->Left, b->Top, b->Width, b->Height, true, 0, 0, b->Width, b->Height);
  }
}

void SectionsHideInfoCard() {
  if (ShoppingIndexItemForm) ShoppingIndexItemForm->Hide();
}

void SectionsResetPage() {
  if (ShoppingManager) ShoppingManager->CurrentPage = 1;
}

// A tab's skin and figure pose, indexed by tab number; entry 0 only fills the place before tab 1.
struct SectionsTabLook {
  const char* Skin;
  uint8_t Pose;
};
constexpr SectionsTabLook kSectionsTabs[8] = {
    {"", 0},
    {"Form_Shopping_Index", 0},
    {"Form_Shopping_1", 1},
    {"Form_Shopping_1", 0},
    {"Form_Shopping_1", 2},
    {"Form_Shopping_1", 2},
    {"Form_Shopping_1", 2},
    {"Form_Shopping_1", 2},
};

}  // namespace

// --- Tabs -------------------------------------------------------------------------

void TKz_ShoppingForm::OpenTab(int32_t tab) {
  // Checked before the number indexes the look table and the buttons.
  if (tab < 1 || tab > 7) return;
  // Tab 3 is refused while the count window shows, even if SubWindowOpen is clear.
  if (SubWindowOpen || (tab == 3 && ShoppingCountForm && ShoppingCountForm->Visible)) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  SectionsChangeSkin(*this, kSectionsTabs[tab].Skin);
  StoreButton->Visible = false;
  // Tabs 5 to 7 leave the refill button as they found it.
  if (tab <= 4) RefillButton->Visible = true;
  SelectTab(tab);
  SetFigurePose(kSectionsTabs[tab].Pose);
}

void TKz_ShoppingForm::SelectTab(int32_t tab) {
  if (tab < 1 || tab > 7) return;
  // The old button is released before the new one is pressed, so choosing the current tab again
  // still ends with its button down. CurrentTab may lie outside 1 to 7, hence the test.
  if (CurrentTab >= 1 && CurrentTab <= 7) TabButtons[size_t(CurrentTab)]->StayDown = false;
  CurrentTab = tab;
  SectionsResetPage();
  TabButtons[size_t(tab)]->StayDown = true;
  SectionsHideInfoCard();
  SectionsHideSlotButtons(*this);
  ForgeOkButton->Visible = false;
  ForgeCancelButton->Visible = false;
}

// --- Sections ---------------------------------------------------------------------

void TKz_ShoppingForm::SelectSection(uint8_t section) {
  if (section < 1 || section > 6) return;
  // Leaving the saved list falls back to tab 1. This also happens when section 6 is selected
  // again, so the saved list's opener has to choose its tab afterwards.
  if (CurrentSection == 6) SelectTab(1);
  if (CurrentSection >= 1 && CurrentSection <= 6) SectionButtons[CurrentSection]->StayDown = false;
  CurrentSection = section;
  SectionButtons[section]->StayDown = true;
  // Reads CurrentSection, so it must follow the assignment.
  ShowSectionControls();
  SectionsResetPage();
  SectionsHideInfoCard();
}

namespace {

// Normal goods, exchange and gold goods open alike; the front page keeps
// its own skin.
void SectionsOpenGoods(TKz_ShoppingForm& form, uint8_t section) {
  if (form.SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  SectionsChangeSkin(form, "Form_Shopping_1");
  SectionsShowTabs(form, true);
  SectionsHideSlotButtons(form);
  SectionsSetBuyPicture(form, section == 3 ? "Btn_Exchange" : "btn_ShopBuy");
  form.SelectSection(section);
  // Coming from the saved list, SelectSection has just set tab 1, so this swaps the goods skin for
  // the front page's. On tabs 2 to 7 the goods skin stays.
  if (form.CurrentTab == 1) form.OpenTab(1);
}

// The saved list's skin and controls, its list read again, on tab 2.
void SectionsEnterSaved(TKz_ShoppingForm& form) {
  SectionsChangeSkin(form, "Form_Shopping_Mem");
  SectionsHideSlotButtons(form);
  SectionsSetBuyPicture(form, "btn_ShopBuy");
  form.SelectSection(6);
  SectionsShowTabs(form, false);
  if (ShoppingManager) ShoppingManager->ReadSavedList();
  // Must come after SelectSection, which resets to tab 1 when section 6 was already current.
  form.SelectTab(2);
}

}  // namespace

void TKz_ShoppingForm::OpenNormalSection() {
  SectionsOpenGoods(*this, 2);
}

void TKz_ShoppingForm::OpenExchangeSection() {
  SectionsOpenGoods(*this, 3);
}

void TKz_ShoppingForm::OpenGoldSection() {
  SectionsOpenGoods(*this, 4);
}

// The forge section is closed in this window.
void TKz_ShoppingForm::OpenForgeSection() {}

void TKz_ShoppingForm::OpenSavedSection() {
  if (SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  SectionsEnterSaved(*this);
}

// In section 6 the whole section is set up again, which returns it to page 1. Elsewhere only the
// list is read, and the player stays where they are.
void TKz_ShoppingForm::ReloadSavedSection() {
  if (SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  if (CurrentSection == 6) {
    SectionsEnterSaved(*this);
    return;
  }
  if (ShoppingManager) ShoppingManager->ReadSavedList();
}

void TKz_ShoppingForm::OpenGameSection() {
  TBasePlayer* player = LocalPlayer ? LocalPlayerBase() : nullptr;
  // Refused without a message in battle. With no local player, this check and the team and map
  // checks are skipped.
  if (player && player->BattleState != 0) return;
  if (SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  if (!GameSectionOpen) {
    ShowTimedMessage("Not open now", 1000);
    // If the games close while their section is showing, the player is moved to normal goods.
    // SubWindowOpen is already known to be clear, so that opener does not refuse.
    if (CurrentSection == 1) OpenNormalSection();
    return;
  }
  if (player && player->TeamRole == 2) {
    ShowTimedMessage("Can't use mini-game in team", 1000);
    return;
  }
  if (LocalPlayer && LocalPlayerWalkState()->SceneNumber == kSectionsNoGameMap) {
    ShowTimedMessage("Can't be used here", 1000);
    return;
  }
  SectionsChangeSkin(*this, "Form_Shopping_3");
  StoreButton->Visible = false;
  RefillButton->Visible = true;
  SelectSection(1);
  SetFigurePose(0);
  // The tab row stays hidden until a goods section shows it again.
  SectionsShowTabs(*this, false);
  SectionsHideSlotButtons(*this);
}

// The page arrows belong to the paged sections, the forge buttons to the
// forge; the page drawing shows the buy and gift buttons of filled slots.
void TKz_ShoppingForm::ShowSectionControls() {
  if (CurrentSection < 1 || CurrentSection > 6) return;
  const bool forge = CurrentSection == 5;
  // Leaves sections 2, 3, 4 and 6 with page arrows.
  const bool paged = CurrentSection != 1 && CurrentSection != 5;
  ForgeOkButton->Visible = forge;
  ForgeCancelButton->Visible = forge;
  for (int32_t n = 1; n <= kForgeCells; ++n)
    ForgeCells[size_t(n)]->Visible = forge;
  ForgeTargetCell->Visible = forge;
  SectionsHideSlotButtons(*this);
  PrevPageButton->Visible = paged;
  NextPageButton->Visible = paged;
  if (!forge) StoreButton->Visible = false;
}

// 75/7: [7][flag]; only the flag 1 opens the game section. A body without
// its flag is refused and the switch stays as it was.
void TKz_ShoppingForm::GameSectionReply(std::string_view body) {
  net::Reader r(body);
  GameSectionOpen = r.u8() == 1;
}

// --- The bottom bar ---------------------------------------------------------------

void TKz_ShoppingForm::StoreClick() {
  if (SystemForm) SystemForm->CommandClick(kSectionsTopUpAction);
}

void TKz_ShoppingForm::RefillClick() {
  if (ReFillForm) ReFillForm->ShowForm();
}

void TKz_ShoppingForm::ExitClick() {
  CloseWindow();
}

void TKz_ShoppingForm::CloseWindow() {
  Hide();
}

// --- The gift buttons -------------------------------------------------------------

void TKz_ShoppingForm::GiftClick(int32_t slot) {
  if (IsSecurityLocked(false)) return;
  if (SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  // Gifts can be sent from goods sections 2 to 4 and, by the next test, from the saved list.
  const bool goods = CurrentSection >= 2 && CurrentSection <= 4;
  if (!goods && CurrentSection != 6) return;
  const TMallOffer* entry = PageSlotEntry(slot);
  if (!entry) return;
  // A copy, so the offer no longer depends on the page entry while the gift window opens.
  const TMallOffer e = *entry;
  if (ViewOnly(e)) {
    ShowTimedMessage(kViewOnly, 2000);
    return;
  }
  // Sold-out offers are stopped here only in section 2 and only with the limited badge.
  if (CurrentSection == 2 && e.BadgeKind == kLimitedBadge && uint16_t(e.StockLeft) == 0) {
    ShowTimedMessage("Items are sold out?", 2000);
    return;
  }
  if (!ShoppingGiftForm) return;
  // Shown first, so its name list is fresh before it takes the offer.
  ShoppingGiftForm->Show();
  // The section goes along because it decides the currency of the gift.
  ShoppingGiftForm->SetItem(e, CurrentSection);
  // Cleared again by the gift window's Hide.
  SubWindowOpen = true;
}
