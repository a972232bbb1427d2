#include "features/mall/shopping_form.h"
#include "features/mall/shopping_form_rules.h"
#include "features/mall/shopping_manager.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"

using namespace mall_rules;

// Minimal layers until the sections and tabs land: the section and tab
// buttons switch section and tab and go back to page 1.

void TKz_ShoppingForm::OpenTab(int32_t tab) {
  if (SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  if (tab < 1 || tab > 7) return;
  SelectTab(tab);
  ShowSectionControls();
}

void TKz_ShoppingForm::SelectTab(int32_t tab) {
  CurrentTab = tab;
  for (int32_t n = 1; n <= 7; ++n)
    TabButtons[size_t(n)]->StayDown = n == tab;
  if (ShoppingManager) ShoppingManager->CurrentPage = 1;
}

void TKz_ShoppingForm::SelectSection(uint8_t section) {
  if (SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  if (section < 1 || section > 6) return;
  CurrentSection = section;
  for (int32_t s = 1; s <= 6; ++s)
    SectionButtons[size_t(s)]->StayDown = s == section;
  OpenTab(2);
}

void TKz_ShoppingForm::OpenGameSection() {
  SelectSection(1);
}
void TKz_ShoppingForm::OpenNormalSection() {
  CurrentSection = 2;
  for (int32_t s = 1; s <= 6; ++s)
    SectionButtons[size_t(s)]->StayDown = s == 2;
}
void TKz_ShoppingForm::OpenExchangeSection() {
  SelectSection(3);
}
void TKz_ShoppingForm::OpenGoldSection() {
  SelectSection(4);
}
void TKz_ShoppingForm::OpenForgeSection() {}
void TKz_ShoppingForm::OpenSavedSection() {
  SelectSection(6);
}

void TKz_ShoppingForm::ReloadSavedSection() {
  if (CurrentSection == 6 && ShoppingManager) ShoppingManager->CurrentPage = 1;
}

// The arrows in the paged sections, the forge buttons in the forge, and the
// buy and gift buttons of the page slots that hold an entry.
void TKz_ShoppingForm::ShowSectionControls() {
  const bool paged = CurrentSection != 1 && CurrentSection != 5;
  PrevPageButton->Visible = paged;
  NextPageButton->Visible = paged;
  ForgeOkButton->Visible = CurrentSection == 5;
  ForgeCancelButton->Visible = CurrentSection == 5;
  const bool slots = paged && (CurrentSection == 6 || CurrentTab != 1);
  for (int32_t i = 1; i <= 8; ++i) {
    const TMallOffer* entry = slots ? PageSlotEntry(i) : nullptr;
    const bool shown = entry && entry->ItemId != 0;
    BuyButtons[size_t(i)]->Visible = shown;
    GiftButtons[size_t(i)]->Visible = shown;
  }
}

void TKz_ShoppingForm::GameSectionReply(std::string_view) {}
void TKz_ShoppingForm::StoreClick() {}
void TKz_ShoppingForm::RefillClick() {}
void TKz_ShoppingForm::ExitClick() {
  CloseWindow();
}
void TKz_ShoppingForm::CloseWindow() {
  Hide();
}
void TKz_ShoppingForm::GiftClick(int32_t) {}
