// The social window's emblem editor and guild battle page ask the guild
// model's emblem store and the event calendar (features/social).
#include "app/links.h"
#include "features/events/activity_form.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_members.h"
#include "features/social/guild_page_links.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

constexpr uint8_t kGuildWarKind = 26;

}  // namespace

void WireSocialEmblemLinks() {
  TGuildPageLinks& guild = GuildPageLinks();
  // Rights are numbered from 1 to 7, and any other number is refused before it can index the
  // array. A member index of 0 means the player has no place in the table, so the answer is false.
  guild.OwnPermission = [](uint8_t n) {
    if (!OrganManage || !LocalPlayer || n < 1 || n > 7) return false;
    const uint8_t own = OrganManage->OwnMemberIndex(LocalPlayer->CharId);
    return own != 0 && GuildMembers[own].Rights[n] != 0;
  };
  // The picture is not copied: the pointer leads into the guild model's record and is good only as
  // long as that record stays in place.
  guild.EnsignAt = [](int32_t index) -> const TEnsignPixels* {
    if (!OrganManage) return nullptr;
    const TOrgEnsignRec* record = OrganManage->EnsignAt(index);
    return record ? &record->Picture : nullptr;
  };
  guild.FindEnsign = [](uint32_t guildId) -> const TEnsignPixels* {
    if (!OrganManage) return nullptr;
    const TOrgEnsignRec* record = OrganManage->EnsignAt(OrganManage->IndexOfEnsign(guildId));
    return record ? &record->Picture : nullptr;
  };
  // The guild model keeps no name of its own yet; the own character's
  // guild name is the same.
  guild.GuildName = [] { return LocalPlayer ? LocalPlayer->GuildName : std::string(); };
  // Takes the first record of the guild war kind, whatever its State, so an event that
  // GoToGuildWarEvent would pass over can still be reported here. The slot range includes both 0
  // and kSlots.
  guild.GuildWarEvent = []() -> std::optional<TGuildWarEvent> {
    if (!Hv_ActivityForm) return std::nullopt;
    for (int32_t slot = 0; slot <= THv_ActivityForm::kSlots; ++slot) {
      const TActivityRec& rec = Hv_ActivityForm->Record(slot);
      if (rec.Type == kGuildWarKind) return TGuildWarEvent{rec.Daily, rec.StartTime, rec.Duration};
    }
    return std::nullopt;
  };
  guild.GoToGuildWarEvent = [] {
    if (!Hv_ActivityForm) return false;
    THv_ActivityForm& calendar = *Hv_ActivityForm;
    for (int32_t slot = 0; slot <= THv_ActivityForm::kSlots; ++slot) {
      const TActivityRec& rec = calendar.Record(slot);
      // Only a record whose State is 1 can be entered; others of the same kind are skipped and the
      // search goes on.
      if (rec.State != 1 || rec.Type != kGuildWarKind) continue;
      for (int32_t line = 1; line <= THv_ActivityForm::kSlots; ++line)
        if (calendar.LineMap[size_t(line)] == slot) {
          calendar.SelectLine(line - 1);
          calendar.EnterSelectedEvent();
          return true;
        }
      // The first matching slot decides: if no line shows it, later slots are not tried.
      return false;
    }
    return false;
  };
}
