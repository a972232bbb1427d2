/*
 * Builds and places the buttons for the guild battle and opens the lover card over the social
 * window. The page starts hidden, and UpdateOrgBattleButton later picks the entry picture and
 * position from what is visible at that moment.
 */
#include "features/social/org_battle_entry.h"

#include <string>

#include "features/social/marry_card.h"
#include "gui/components/panel.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/hook_calls.h"

namespace {

constexpr int32_t kEntryWidth = 88, kEntryHeight = 25, kEntryTop = 470;

void Place(TFq_GrBasic& control, const std::string& picture, int32_t x) {
  control.SetPicture(picture, x, kEntryTop, kEntryWidth, kEntryHeight, true, 0, 0, kEntryWidth,
                     kEntryHeight);
}

bool Shown(const TFq_GrBasic* control) {
  return control && control->Visible;
}

}  // namespace

TOrgBattlePage MakeOrgBattlePage(TFq_GrBasic* Parent) {
  TOrgBattlePage page;
  auto* merc = new TFq_FixedButton(Parent);
  // Right of the entry button when both show.
  Place(*merc, "Btn_CallMerc_1", 171);
  auto* mercGrey = new TFq_panel(Parent);
  Place(*mercGrey, "Icon_GrayCallMerc", 171);
  page.CallMercButton = merc;
  page.CallMercGrey = mercGrey;
  page.EntryButton = new TFq_FixedButton(Parent);
  page.EntryGrey = new TFq_panel(Parent);
  // All four start hidden, so whoever uses the page has to show the ones that apply.
  for (TFq_GrBasic* c :
       {page.CallMercButton, page.CallMercGrey, static_cast<TFq_GrBasic*>(page.EntryButton),
        static_cast<TFq_GrBasic*>(page.EntryGrey)})
    c->Visible = false;
  return page;
}

namespace emotion_form {

// Call it after the mercenary controls have been shown or hidden, as their visibility picks the
// position. At 81 the 88-pixel entry ends at 169, two pixels before the mercenary button at 171.
void UpdateOrgBattleButton(TOrgBattlePage& Page) {
  // Beside the call-mercenaries button the two sit side by side.
  const int32_t x = Shown(Page.CallMercButton) || Shown(Page.CallMercGrey) ? 81 : 127;
  // Without an answer from the link the player counts as not defending.
  const bool defender = links::Ask(Page.OwnGuildListed, false);
  if (Page.EntryButton)
    Place(*Page.EntryButton, defender ? "Btn_EnterOrgDef" : "Btn_EnterOrgBattle", x);
  if (Page.EntryGrey) Place(*Page.EntryGrey, "Btn_EnterOrgBattle_g", x);
}

void OpenLoverCard() {
  TFq_Component* social = WindowOfClass("TFq_EmotiomForm");
  TFq_Component* card = WindowOfClass("TMarryCard");
  // The card takes the social window's place, so the position is copied before that window is
  // hidden.
  if (card && social) card->SetPosition(social->Left, social->Top);
  if (FConnect) FConnect->Send(45, 4, 0);
  if (social) social->Hide();
  gui::WindowFacade("TMarryCard").Record("ToggleVisible");
  // ToggleVisible belongs to TMarryCard, so it is called only when the window found is that very
  // object; another component of the class name is toggled by hand.
  if (MarryCard && card == MarryCard) {
    MarryCard->ToggleVisible();
  } else if (card) {
    if (card->Visible)
      card->Hide();
    else
      card->Show();
  }
  gui::WindowFacade("TFq_EmotiomForm").Record("SetPage", {4});
}

}  // namespace emotion_form
