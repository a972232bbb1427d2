#pragma once
#include <cstdint>
#include <string>

#include "features/mall/mall_offer.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
class TFq_Editor;
class TFq_SelectText;

namespace net {
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

namespace mall_gift {

// "That player is not online at the moment."
inline constexpr const char* kNotOnline =
    "\xB8\xD3\xAA\xB1\xAE\x61\xA5\xD8\xAB\x65\xA4\xA3\xA6\x62\xBD\x75\xA4\x57";
// "Not enough points; the trade cannot be made."
inline constexpr const char* kNotEnoughPoints =
    "\xBE\xD6\xA6\xB3\xC2\x49\xBC\xC6\xA4\xA3\xA8\xAC\xA1\x41\xB5\x4C\xAA\x6B\xA5\xE6\xA9\xF6";
inline constexpr const char* kEnterName = "Enter name to gift to";
inline constexpr const char* kGiftSelf = "Can't gift self";
inline constexpr const char* kNoSuchPlayer = "No player with such name online";
inline constexpr const char* kEnterAmount = "Enter amount";
inline constexpr const char* kNotEnoughBonus = "Not enough Bonus points";
inline constexpr const char* kNotEnoughGold = "Not enough Gold coins";

inline constexpr int32_t kMaxQuantity = 50;
inline constexpr int32_t kLinesPerPage = 7;
inline constexpr int32_t kMaxFriends = 50;
inline constexpr int32_t kMaxGuildMembers = 100;

}  // namespace mall_gift

// The mall's gift window: one offer bought for another player who is online,
// named by typing or picked from the friends' and guild members' names.
class THv_ShoppingGiftForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 253;
  static constexpr int32_t kHeight = 446;

  THv_ShoppingGiftForm();
  ~THv_ShoppingGiftForm() override;

  TMallOffer Item{};
  uint8_t Section = 0;  // 2, 6 points; 3 bonus points; 4 gold coins
  uint32_t ReceiverId = 0;
  // The request body after major and minor, kept only while it is sent.
  std::string GiftText;
  uint8_t Page = 1;
  uint8_t PageCount = 1;
  bool ShowGuildNames = true;
  bool ShowFriendNames = true;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* LeftArrow = nullptr;
  TFq_FixedButton* RightArrow = nullptr;
  TFq_FixedButton* GuildBox = nullptr;
  TFq_FixedButton* FriendBox = nullptr;
  TFq_Editor* NameEditor = nullptr;
  TFq_Editor* QuantityEditor = nullptr;
  TFq_SelectText* NameList = nullptr;

  void SetItem(const TMallOffer& offer, uint8_t section);
  void Show() override;
  void Hide() override;
  void Paint() override;

  void SendGift();
  // Line index 0.. of the name list; one outside the list does nothing.
  void PickName(int32_t line);
  void NextPage();
  void PreviousPage();
  void ToggleGuildNames();
  void ToggleFriendNames();
  void RefreshNames();

  // The quantity editor's number (0 when empty), at most 50: a larger one is
  // cut back and written into the editor.
  int32_t KeepQuantity();
  // The unit price in the section's currency; 0 in a section that pays none.
  int32_t UnitPrice() const;

 private:
  void DrawItem(int32_t x, int32_t y);
  void DrawBonusPreview(int32_t x, int32_t y, int32_t total, int32_t q);
  void DrawNameLine(int32_t x, int32_t y);
};

extern THv_ShoppingGiftForm* ShoppingGiftForm;

// 75/7 (points), 75/8 (gold coins) and 75/9 (bonus points): the gift request
// with the window's GiftText after the minor.
void RegisterMallGiftRequests(net::Composer& builders);

void RegisterWindowClasses_shoppingGiftForm(registration::WindowRegistry& Factories);
