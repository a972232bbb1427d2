// The NPC services' replies: the first input byte picks the major (29 bank
// money, 31 inn rest, 36 announcements and cross-server pages, 83 and 84
// rankings and their detail, 96 the look-for-group queue), the rest is the
// body from the minor on. Every store stays within its bounds, or the
// handler ends with a range error as the receive loop logs it. The bank's
// whole amount (29/4) is the server's word, whatever its size.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "features/events/galaxy_rank.h"
#include "features/guild/guild_manage.h"
#include "features/social/inn_rest.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "panels/announce_form.h"
#include "panels/inn_forms.h"
#include "panels/leave_word_form.h"
#include "panels/look_for_group_form.h"
#include "panels/money_account_form.h"
#include "panels/partner_notices.h"
#include "panels/role_img_list.h"
#include "panels/top100_detail.h"
#include "panels/top100_form.h"
#include "player/local_player.h"
#include "player/money_messages.h"
#include "player/player.h"

namespace {

constexpr uint8_t kMajors[] = {29, 31, 36, 83, 84, 96};

struct World {
  net::Dispatcher handlers;
  net::Composer builders;
  TPlayer player{0};
  TWk_OrganManage organ;
  TOq_Top100Form top;
  TOq_Top100Form_IV detail;
  TMoneyAccountForm bank;
  TINNAnsForm answer;
  TXe_AnnounceForm announce;
  TXe_LeaveWordForm board;
  THv_LookForGroupForm queue;

  World() {
    RegisterMoneyMessages(handlers);
    RegisterInnRestMessages(handlers, builders);
    RegisterGalaxyRankMessages(handlers);
    RegisterTop100Messages(handlers, builders);
    RegisterAnnounceMessages(handlers);
    RegisterPartnerNoticeMessages(handlers);
    RegisterLeaveWordMessages(handlers, builders);
    RegisterLookForGroupMessages(handlers, builders);
    player.Name = "Ann";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  LocalPlayer = &world.player;
  OrganManage = &world.organ;
  Oq_Top100Form = &world.top;
  Oq_Top100Form_IV = &world.detail;
  MoneyAccountForm = &world.bank;
  INNAnsForm = &world.answer;
  Xe_AnnounceForm = &world.announce;
  Xe_LeaveWordForm = &world.board;
  Hv_LookForGroupForm = &world.queue;
  const uint8_t major = kMajors[data[0] % sizeof kMajors];
  try {
    world.handlers.DispatchMessage(
        major, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  } catch (const std::out_of_range&) {
    // A short body or a value past its store ends the handler.
  }
  const TOq_Top100Form& top = world.top;
  if (top.Levels.size() != 301 || top.Equips.size() != 101 || top.Guilds.size() != 101)
    __builtin_trap();
  if (top.PKs.size() > 255 || top.Wars[0].size() > 255) __builtin_trap();
  for (const TTopLevelRec& row : top.Levels)
    if (row.Name.size() > 14 || row.GuildName.size() > 14) __builtin_trap();
  for (const TTopPartnerRec& row : top.Partners)
    if (row.Owner.size() > 10) __builtin_trap();
  // The board's columns and looks stay in step with its lines.
  const TXe_RoleImgList& lines = *world.board.List;
  const size_t count = size_t(lines.Count());
  if (lines.Column2.size() != count || lines.Column3.size() != count || lines.Looks.size() != count)
    __builtin_trap();
  if (world.queue.RecruitList && world.queue.Selected > THv_LookForGroupForm::kMaxRecruits)
    __builtin_trap();
  return 0;
}
