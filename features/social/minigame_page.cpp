// The mini-game request page and the ranking badges.
#include "features/social/minigame_page.h"

#include <initializer_list>
#include <string>

#include "data/attribute_codes.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

namespace {

// Sends mini-game requests after checking the local player, and shows the ranking badges. The two
// halves meet only in the page object: clicks go through RequestMiniGame to the connection, while
// reply 84/3 fills the shared RankBadges, which PaintBadges reads at each paint. A new reply
// therefore needs no call to the page.
constexpr const char* kGameOwner = "mini-game page";
constexpr uint32_t kBadgeText = 0xFFFFFF;
constexpr uint32_t kBadgeLimit = 1000;

struct GameRequest {
  uint8_t Major, Minor;
};
// Buttons 1, 2 and 4; button 3 is sent before the level and time checks.
constexpr GameRequest kGameRequests[5] = {{0, 0}, {57, 11}, {106, 11}, {94, 18}, {106, 10}};

void SendGameRequest(const GameRequest& r) {
  if (FConnect) FConnect->Send(r.Major, r.Minor, 0);
}

}  // namespace

void TRankBadges::RecvRankPositions(std::string_view Payload) {
  net::Reader r(Payload);
  // Clearing the categories is enough to hide old slots, since Shown tests Category first; old
  // values may remain behind them.
  Category.fill(0);
  size_t slot = 1;
  for (uint8_t c = 1; c <= 9; ++c) {
    // Unsigned: a position that would read negative is far above 1000.
    const uint32_t p = r.u32();
    // Skipped categories leave no gap. Positions 0, 5, 1200, 40 and then zeros give slot 1
    // category 2 with 5, and slot 2 category 4 with 40.
    if (p == 0 || p == kNone || p > kBadgeLimit) continue;
    Category[slot] = c;
    Value[slot] = p;
    ++slot;
  }
}

bool TRankBadges::Shown(size_t Slot) const {
  // The range test comes first, so a bad slot returns false before either array is indexed.
  return Slot >= 1 && Slot <= 9 && Category[Slot] != 0 && Value[Slot] != 0 && Value[Slot] != kNone;
}

TRankBadges& RankBadges() {
  // One instance outside the page, so a reply can be stored even while no page exists.
  static TRankBadges badges;
  return badges;
}

std::string RankBadgePicture(uint8_t Category) {
  return "Btn_PrivateSet_" + std::to_string(Category);
}

std::string RankBadgeText(uint32_t Position) {
  return "Rank " + std::to_string(Position);
}

TSocialGamePage::TSocialGamePage(TFq_FixedForm& Owner) : owner_(Owner) {
  for (int32_t k = 1; k <= 4; ++k) {
    auto* b = new TFq_FixedButton(&Owner);
    b->SetPicture("btn_CMGame_" + std::to_string(k), 48, 90 + 100 * (k - 1), 247, 90, true, 0, 0,
                  247, 90);
    b->Tag = k;
    // The handler keeps this, so the page must stay at the same address as long as its buttons can
    // be clicked.
    b->OnLeftUp = [this, k] { RequestMiniGame(k); };
    b->Visible = false;
    GameButtons[size_t(k)] = b;
  }
  for (int32_t i = 1; i <= 9; ++i) {
    auto* p = new TFq_panel(&Owner);
    // The panels start without a picture because a slot's category is known only after a reply;
    // PaintBadges sets it.
    p->SetPicture("", 163, 302 + 18 * (i - 1), 88, 18, false, 0, 0, 0, 0);
    p->HoverLook = false;
    p->Visible = false;
    BadgePanels[size_t(i)] = p;
  }
}

void TSocialGamePage::Open() {
  for (int32_t k = 1; k <= 4; ++k)
    GameButtons[size_t(k)]->Visible = true;
}

void TSocialGamePage::Close() {
  for (int32_t k = 1; k <= 4; ++k)
    GameButtons[size_t(k)]->Visible = false;
}

void TSocialGamePage::RequestMiniGame(int32_t Index) {
  const TPlayer* player = LocalPlayer;
  if (!player) return;
  // The first failed check decides the message, and the team and battle checks hold for all four
  // games.
  if (player->InTeam) {
    ShowTimedMessage("Can't do in team", 1200);
    return;
  }
  if (player->BattleRole != 0) {
    ShowTimedMessage("Not available in battle", 1200);
    return;
  }
  if (Index == 3) {
    SendGameRequest(kGameRequests[3]);
    return;
  }
  // Keeps other indexes away from the table, whose entry 0 is only a filler.
  if (Index != 1 && Index != 2 && Index != 4) return;
  // Level 9 is refused and level 10 passes.
  if (player->GetAttribute(attr::kEffectiveLevel) <= 9) {
    ShowTimedMessage("Can't use until LV10", 2000);
    return;
  }
  if (!player->OnlineTimeEnough) {
    ShowTimedMessage("Not enough time online", 2000);
    return;
  }
  SendGameRequest(kGameRequests[Index]);
}

void TSocialGamePage::PaintBadges() {
  const TRankBadges& badges = RankBadges();
  const TPoint at = owner_.AbsolutePos();
  for (size_t j = 1; j <= 9; ++j) {
    TFq_panel& panel = *BadgePanels[j];
    if (!badges.Shown(j)) {
      panel.Visible = false;
      continue;
    }
    const std::string picture = RankBadgePicture(badges.Category[j]);
    // The picture is set only when the slot's category has changed, not on every paint.
    if (panel.PictureName != picture)
      panel.SetPicture(picture, panel.Left, panel.Top, 88, 18, true, 0, 0, 88, 18);
    panel.Visible = true;
    // Rows are 18 pixels apart: slot 3 is drawn at 303 + 36 = 339, one pixel below its panel's top
    // at 338.
    Tju_Chinese::DrawText(at.X + 255, at.Y + 303 + 18 * int32_t(j - 1), 0, kBadgeText, 0, 180, 18,
                          RankBadgeText(badges.Value[j]));
  }
}

void TSocialGamePage::HideBadges() {
  // Only the panels are hidden; the stored ranks stay, so the next PaintBadges brings them back.
  for (size_t j = 1; j <= 9; ++j)
    BadgePanels[j]->Visible = false;
}

void RegisterMiniGameMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // 57/11, 106/11 and 106/10 are the mini-game frame's; 94/18 is this page's.
  builders.on(
      94, 18,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        out.add(net::Body(94, 18).u8(uint8_t(arg)).take());
      },
      kGameOwner);
  handlers.on(
      84, 3, [](std::string_view payload) { RankBadges().RecvRankPositions(payload); }, kGameOwner);
}
