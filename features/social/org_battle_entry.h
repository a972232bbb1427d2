#pragma once
#include <functional>

class TFq_GrBasic;
class TFq_FixedButton;
class TFq_panel;

// Two steps of the social window that belong to the main interface: the
// entry button of its organisation-battle page and the hand-over to the
// lover card. The social window itself has not landed; its stand-in window
// and facade take its part until it does.

// The organisation-battle page's controls these steps read and place.
struct TOrgBattlePage {
  TFq_GrBasic* CallMercButton = nullptr;  // "Btn_CallMerc_1"
  TFq_GrBasic* CallMercGrey = nullptr;    // "Icon_GrayCallMerc"
  TFq_FixedButton* EntryButton = nullptr;
  TFq_panel* EntryGrey = nullptr;
  // The player's guild is one of the three the page lists (neutral: false).
  std::function<bool()> OwnGuildListed;
};

// The page's four controls made on Parent, hidden.
TOrgBattlePage MakeOrgBattlePage(TFq_GrBasic* Parent);

namespace emotion_form {

// The entry button and its grey panel at (127, 470), or at (81, 470) beside
// the call-mercenaries button when that (or its grey look) shows; a listed
// guild enters as the defender ("Btn_EnterOrgDef").
void UpdateOrgBattleButton(TOrgBattlePage& Page);

// The lover card takes the social window's place, the card's data is asked
// for (45/4), the social window hides, the card opens (or closes when it was
// open) and the social window's page becomes 4.
void OpenLoverCard();

}  // namespace emotion_form
