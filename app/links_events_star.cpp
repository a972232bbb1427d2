// The star sky and the notebook (features/events) for the partner family's
// replies, the figures' texts, the walk, the ground labels, the role viewer
// and the window groups.
#include "actors/head_text.h"
#include "app/links.h"
#include "features/events/star_system.h"
#include "features/social/partner_links.h"
#include "gui/manager/window_group_links.h"
#include "items/ground_items.h"
#include "login/role_viewer.h"
#include "player/walk_requests.h"
#include "world/actor_texts.h"

void WireEventsStarLinks() {
  PartnerLinks().StarList = RevStarList;
  PartnerLinks().StarIntroduction = RevStarIntroduction;
  HeadTextLinks().StarSkyState = StarSkyState;
  ActorTextLinks().StarSkyActive = StarSkyActive;
  // The character-info window covers the screen while the sky has it open.
  ActorTextLinks().StarSkySecondFlag = [] { return StarSystem && StarSystem->PictureWindowOpen; };
  WalkLinks().StarSkyShown = StarSkyActive;
  GroundItemLinks().StarSkyShowing = StarSkyActive;
  RoleViewerLinks().ClearStarSkyViewerFlag = [] {
    if (StarSystem) StarSystem->PictureWindowOpen = 0;
  };
  WindowGroupLinks().HideNoteBookMenu = [] {
    if (NoteBook) NoteBook->HideWindow();
  };
}
