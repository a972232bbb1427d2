#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "items/item_icon.h"

namespace registration {
class StepRegistry;
class WindowRegistry;
}  // namespace registration
class THuman;
class TFq_FixedButton;
class TGy_ImgListItem;

// A cart cell of the points shop: the offer's price, and whether that price
// is for the whole count (a bundle) rather than for each piece.
class TShop_ItemImage : public TWk_ItemImage {
 public:
  using TWk_ItemImage::TWk_ItemImage;
  int32_t Price = 0;
  uint8_t IsBundle = 0;
};

// The points shop: the player buys items with mall points from the offer
// list the server sends (80/1 opens the window), through a cart of ten
// cells; it also asks the two point-paid level-ups an NPC talk offers.
class TEightTwelveForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 409;
  static constexpr int32_t kHeight = 525;
  static constexpr int32_t kCells = 10;
  // A cart cell names its offer line by one byte: later lines could never
  // be bought, so the list stops here.
  static constexpr int32_t kMaxOffers = 255;
  static constexpr int32_t kStackCap = 50;
  static constexpr uint32_t kSpeakerNpc = 14273;

  TEightTwelveForm();
  ~TEightTwelveForm() override;

  // The refusal box's speaker, made from the shop keeper's NPC record on
  // first use (the tables load after the windows are made).
  std::unique_ptr<THuman> Speaker;
  TGy_ImgListItem* OfferList = nullptr;
  std::array<TShop_ItemImage*, kCells + 1> CartCells{};
  // 0 free, else the 1-based offer line the cell was filled from.
  std::array<uint8_t, kCells + 1> CartMarks{};
  uint8_t CartCount = 0;
  int32_t CartTotal = 0;
  int32_t Points = 0;
  uint8_t SelectedOffer = 0;
  std::string PurchaseText;  // the 80/1 request after major and minor
  bool ListPressed = false;
  uint8_t PressShift = 0;  // the modifiers of the last press on the list
  // A points change is expected: the next balance seen while the window is
  // hidden goes to the chat log only.
  bool PointsChangePending = false;
  uint16_t PendingItem = 0;
  int32_t PendingPoints = 0;
  uint8_t PendingCount = 0;

  struct TOffer {
    uint16_t ItemId = 0;
    uint8_t Pieces = 0;
    int32_t Price = 0;
  };
  std::vector<TOffer> Offers;  // one per list line

  TFq_FixedButton* BuyButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;

  // Empties the cart; Points and the offer list stay.
  void ClearCart();
  // ClearCart, and Points 0, no offers, no press.
  void Reset();
  // One line for a known item; nothing beyond kMaxOffers lines (logged).
  void AddOffer(uint16_t ItemId, int32_t Price, uint8_t Pieces);
  void ListPress(uint8_t Shift);
  void OfferClick(int32_t Line);
  void AddToCart(uint16_t ItemId, int32_t Count, bool IsBundle, int32_t Price);
  void RemoveFromCart(int32_t Cell);
  void BuyClick();
  void SendPurchase();

  // Replies of major 80 (payload after the minor).
  void RevOffers(std::string_view payload);
  void RevBought(std::string_view payload);
  void RevPendingDeduction(std::string_view payload);
  void RevDeductConfirmed();
  void RevPointsDeducted(std::string_view payload);
  // The refusals 80/2, 80/7 and 80/8.
  void RevRefused(const char* Text);

  // The level-up offers of 20/58 (sub-codes 3, 5 and 6; the payload of 6
  // starts at its sub-code).
  void OfferLevelUp();
  void OfferPartnerLevelUp();
  void RevLevelUpRefused(std::string_view payload);
  void AcceptLevelUp();
  void AcceptPartnerLevelUp();
  void DeclineLevelUp();

 private:
  // The cell an add goes to: 0 none.
  int32_t ChooseCell(uint16_t ItemId, int32_t Count, bool IsBundle, int32_t Price) const;
  void EmptyCell(int32_t Cell);
  bool CanAfford() const;
  void AcceptOffer(uint8_t Minor);
  void FinishNpcTalk();
};

extern TEightTwelveForm* EightTwelveForm;

void RegisterWindowClasses_pointsShop(registration::WindowRegistry& Factories);
// World entry clears the expected change.
void RegisterPointsShopEntry(registration::StepRegistry& Entry);
