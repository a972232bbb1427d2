// The personal page's hooks: the own-character record's birth date and the
// nickname's screening (features/social).
#include <string_view>

#include "app/links.h"
#include "features/social/personal_page.h"
#include "features/social/profile_messages.h"
#include "features/social/social_form.h"
#include "shell/world/game_control.h"
#include "world/enter_world_messages.h"

void WireSocialPersonalLinks() {
  EnterWorldLinks().ShowBirthDate = [](uint8_t year, uint8_t month, uint8_t day) {
    if (TFq_EmotiomForm* form = SocialFormIfCreated()) {
      form->PersonalPage->ShowBirthDate(year, month, day);
      return;
    }
    // Without the page the profile keeps them until it is made.
    TOwnProfile& profile = OwnProfile();
    profile.YearSince1900 = year;
    profile.Number2 = month;
    profile.Number3 = day;
  };
  // The own-character record's second text is the nickname.
  EnterWorldLinks().ShowSocialText = [](const std::string& text) {
    if (TFq_EmotiomForm* form = SocialFormIfCreated()) form->PersonalPage->ShowNickname(text);
  };
  PersonalPageLinks().CheckNameText = [](std::string_view text) {
    return TFCtrl::CheckNameText(text);
  };
}
