// The social window's frame and its emotions page (features/social).
#include "app/links.h"
#include "features/social/social_form.h"
#include "features/social/social_form_links.h"
#include "items/equip_messages.h"
#include "player/emote_requests.h"
#include "player/player.h"
#include "shell/frame/auto_use_links.h"

void WireSocialFrameLinks() {
  // The guild model keeps no membership flag of its own yet; the own
  // character's guild id says the same.
  SocialFormLinks().InGuild = [] { return LocalPlayer && LocalPlayer->GuildId != 0; };
  EmoteRequestLinks().EmotionCode = [] {
    const TFq_EmotiomForm* social = SocialFormIfCreated();
    return social ? social->EmotionCode() : uint8_t(0);
  };
  EquipMessageLinks().NotifyEmotionChanged = [] {
    if (TFq_EmotiomForm* social = SocialFormIfCreated()) social->NotifyChanged();
  };
  shell::AutoUseLinks().SocialWindowTakesKey = [](uint16_t& key, uint8_t shift) {
    TFq_EmotiomForm* social = SocialFormIfCreated();
    return social && social->TakeKey(key, shift);
  };
}
