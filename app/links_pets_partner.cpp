#include "app/links.h"
#include "features/pets/potential_form.h"
#include "features/pets/reborn_form.h"
#include "features/social/team_links.h"
#include "world/scene_pass.h"

// The party window hides the potential window when a partner is sent away;
// the scene's actor pass draws the revival light over NPC 1 of the prayer
// scene.
void WirePartnerWindowLinks() {
  TeamLinks().HidePotentialWindow = [] {
    if (PotentialForm && PotentialForm->Visible) PotentialForm->Hide();
  };
  ScenePassLinks().RevivalFigure = [](int32_t, int32_t x, int32_t y) {
    if (RebornForm) RebornForm->DrawPrayerLight(x, y);
  };
}
