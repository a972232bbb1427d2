#pragma once
#include <cstdint>
#include <string_view>

#include "features/mall/mall_offer.h"
#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
namespace net {
class Dispatcher;
class Composer;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The mall's item info card: one offer of the front page as a whole card
// with a buy and a gift button, opened by a click on a front-page cell. It
// also keeps how many special-offer pieces the player may still buy.
class THv_ShoppingIndexItemForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 272;
  static constexpr int32_t kHeight = 179;
  // What the player may buy of the special offer before the server says.
  static constexpr int32_t kStartAllowance = 10;
  // The card picture, window-relative; a release inside it asks for the
  // contents of an egg or a pack.
  static constexpr int32_t kPictureX = 24, kPictureY = 53, kPictureSize = 60;
  // The card's anchor, window-relative.
  static constexpr int32_t kCardX = 18, kCardY = 49;

  THv_ShoppingIndexItemForm();
  ~THv_ShoppingIndexItemForm() override;

  TMallOffer Item{};
  // Special-offer pieces the player may still buy (the last 75/12); the
  // quantity window reads it.
  int32_t Allowance = kStartAllowance;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* BuyButton = nullptr;
  TFq_FixedButton* GiftButton = nullptr;

  void SetItem(const TMallOffer& offer);
  // Every showing asks for a fresh allowance.
  void Show() override;
  void Hide() override;
  // Hides itself once the mall leaves its front tab or holds no offer.
  void PaintTree(TFq_HInputDevice& Device) override;
  void RequestAllowance();
  void BuyClick();
  void GiftClick();
  // The main window's left release while the card is visible and enabled.
  void PictureClick();
  void DrawCard();
  // Button visibility by category and allowance, set every frame.
  void SyncButtons();

  void RevAllowance(std::string_view payload);      // 75/12
  void RevOfferReplaced(std::string_view payload);  // 75/13
};

extern THv_ShoppingIndexItemForm* ShoppingIndexItemForm;

// The main window's mouse release, in the game world: a left release on a
// visible, enabled card is its picture click.
void ShoppingIndexItemMouseUp(bool leftButton);

void RegisterWindowClasses_shoppingIndexItemForm(registration::WindowRegistry& Factories);
// The replies 75/12 (allowance) and 75/13 (special offer replaced).
void RegisterShoppingIndexItemMessages(net::Dispatcher& handlers, net::Composer& builders);
