/*
 * Holds the single shared instances of the team windows' request fields and resets them by
 * assigning freshly default-constructed values.
 */
#include "features/social/team_form_fields.h"

TeamFormFields TeamForm;
FNpcTeamMenuFields FNpcTeamMenu;
AskTeamMenuFields AskTeamMenu;
InviteTeamMenuFields InviteTeamMenu;
RidingMenuFields RidingMenu;
InnOrderFields InnOrder;

void ResetTeamFormFields() {
  TeamForm = {};
  FNpcTeamMenu = {};
  AskTeamMenu = {};
  InviteTeamMenu = {};
  RidingMenu = {};
  InnOrder = {};
}
