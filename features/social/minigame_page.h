#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

class TFq_FixedButton;
class TFq_FixedForm;
class TFq_panel;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net

// The player's places in the nine rankings (reply 84/3): the categories where
// he is among the first 1000, packed into slots 1..n in category order.
struct TRankBadges {
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  // Slots 1..9 (0 unused): the category shown (0 none) and its position.
  std::array<uint8_t, 10> Category{};
  std::array<uint32_t, 10> Value{};
  TRankBadges() { Value.fill(kNone); }

  // Reply 84/3, payload from the minor on: nine unsigned 32-bit positions;
  // a position missing from a short body reads as 0.
  void RecvRankPositions(std::string_view Payload);
  // The slot is drawn: it has a category and a value neither 0 nor kNone.
  bool Shown(size_t Slot) const;
};
TRankBadges& RankBadges();

// The picture of a ranking category, "Btn_PrivateSet_<c>".
std::string RankBadgePicture(uint8_t Category);
// "Rank" then the position padded to four places, then a space.
std::string RankBadgeText(uint32_t Position);

// The mini-game request page of the social window: four large buttons, each
// asking the server for a two-player game after the client's checks. It also
// keeps the ranking badges' panels that the personal page's card shows.
class TSocialGamePage {
 public:
  explicit TSocialGamePage(TFq_FixedForm& Owner);

  void Open();
  void Close();
  void Paint() {}

  // The click of game button Index (1..4).
  void RequestMiniGame(int32_t Index);

  // The badges on the personal page: shown and labelled while it paints,
  // hidden when it closes.
  void PaintBadges();
  void HideBadges();

  std::array<TFq_FixedButton*, 5> GameButtons{};  // 1..4
  std::array<TFq_panel*, 10> BadgePanels{};       // 1..9

 private:
  TFq_FixedForm& owner_;
};

// Requests 57/11, 106/11, 94/18 and 106/10 (the single byte 0 each) and the
// reply 84/3.
void RegisterMiniGameMessages(net::Dispatcher& handlers, net::Composer& builders);
