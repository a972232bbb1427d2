// The lover card, the divorce dialog and the wedding windows (features/social).
#include "app/links.h"
#include "features/guild/guild_members.h"
#include "features/social/marriage_card_links.h"
#include "features/social/marry_divorce.h"
#include "items/item_window_links.h"
#include "player/player_scene_links.h"

void WireSocialLoverLinks() {
  TMarriageCardLinks& card = MarriageCardLinks();
  // Empty slots are kept, so the list always has kGuildMemberSlots entries and table slot k sits
  // at position k - 1.
  card.GuildMembers = [] {
    std::vector<std::pair<uint32_t, std::string>> members;
    members.reserve(kGuildMemberSlots);
    for (int32_t k = 1; k <= kGuildMemberSlots; ++k)
      members.emplace_back(GuildMembers[size_t(k)].Id, GuildMembers[size_t(k)].Name);
    return members;
  };
  // Id 0 is turned down before the lookup, so it never counts as a member.
  card.IsGuildMember = [](uint32_t id) { return id != 0 && IndexOfNameListKey(id) != 0; };
  ItemWindowLinks().OpenDivorceDialog = [](uint8_t slot) { MarryDivorceForm().OpenWithItem(slot); };
  // Resets the slot only if the dialog exists; there is no choice to clear otherwise.
  PlayerSceneLinks().ClearDivorceChoice = [] {
    if (MarryDivorce) MarryDivorce->ItemSlot = 0;
  };
}
