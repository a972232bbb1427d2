// The collection book takes the local player's collected NPCs, and the news
// panel flashes the mini-map frame's forum icon (features/travel) and asks
// the web service for its topics (panels).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/links.h"
#include "features/events/collection_form.h"
#include "features/events/forum_form.h"
#include "features/travel/map_frame.h"
#include "gui/widgets/fixed_button.h"
#include "panels/get_url.h"
#include "player/own_state_messages.h"

namespace {

// The flash's strip: frames cut 22 pixels high, as the event icon's.
constexpr int32_t kForumFlashFrameHeight = 22;
constexpr double kForumFlashPeriodMs = 300;

}  // namespace

void WireEventsBookLinks() {
  OwnStateLinks().RebuildCollectionBook = [](const std::vector<uint16_t>& records, int32_t pages) {
    if (Zi_CellectionForm) Zi_CellectionForm->Rebuild(records, pages);
  };
  ForumLinks().ForumIconFlashing = [] {
    return MainMapFrame && MainMapFrame->ForumBtn && MainMapFrame->ForumBtn->Animating;
  };
  ForumLinks().ForumTopics = []() -> std::optional<std::string> {
    return GetUrl ? GetUrl->TopicsIfConfigured() : std::nullopt;
  };
  ForumLinks().FlashForumIcon = [] {
    if (!MainMapFrame || !MainMapFrame->ForumBtn) return;
    TFq_FixedButton& icon = *MainMapFrame->ForumBtn;
    if (icon.Animating) return;
    icon.SetAnimation("Icon_ActivityFlash", 0, 0, icon.Width, kForumFlashFrameHeight,
                      kForumFlashPeriodMs, 0, 0);
    icon.StartAnimation();
    icon.Left -= 2;
    icon.Top -= 2;
  };
}
