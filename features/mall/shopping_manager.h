#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/mall/mall_offer.h"

// The item mall's model: the catalogue as one offer set per currency, the
// cart and its purchase, the saved list and the discounts. One instance for
// the whole run; the catalogue is kept until the server sends another.
class TKz_ShoppingManager {
 public:
  static constexpr int32_t kCartLines = 8;
  static constexpr int32_t kSavedSlots = 32;

  TKz_ShoppingManager();

  // --- Catalogue and offer lists (shopping_catalogue.cpp) ----------------------
  TOfferSet PointOffers;
  TOfferSet GoldOffers;
  TOfferSet BonusOffers;
  uint8_t CatalogueValid = 0;
  int32_t CurrentPage = 0;
  std::array<int32_t, 3> FrontRows{};  // by TMallCurrency

  TOfferSet& Offers(TMallCurrency currency);
  void ClearCatalogue();
  // Payloads from the minor byte on.
  void RevCatalogue(std::string_view payload);        // 75/1
  void RevCatalogueUpdate(std::string_view payload);  // 75/2
  void RevStockSold(std::string_view payload);        // 75/11
  // False (and the whole model cleared) for a malformed catalogue.
  bool ParseCatalogue(std::string_view payload);
  void RequestCatalogue();
  bool IsOffered(uint16_t itemId, uint8_t category, uint16_t offerNo, uint8_t packCount) const;
  // The same for mall section 2..6 (2 and 6 points, 3 bonus, 4 gold).
  bool IsOfferedInSection(uint8_t section, uint16_t itemId, uint8_t category, uint16_t offerNo,
                          uint8_t packCount) const;
  bool IsTrainingOffer(const TMallOffer& offer) const;
  // One purchase of the offer in price kind 0 points, 1 gold, 2 bonus.
  int32_t UnitPrice(int32_t priceKind, const TMallOffer& offer) const;
  void SetTrainingDiscount(bool on);
  void SetBagDiscount(bool on);
  // A refused catalogue: the whole model, cart and points balance cleared.
  bool FailCatalogue();

  // --- Cart and purchase (shopping_cart.cpp) -------------------------------------
  std::array<TMallOffer, kCartLines + 1> Cart{};  // [1..8]
  std::array<uint8_t, kCartLines + 1> CartQty{};
  uint8_t CartCount = 0;
  uint8_t CartTop = 0;
  int32_t CartTotal = 0;
  int32_t PointBalance = 0;
  std::string PurchaseText;
  uint8_t CartChanged = 0;
  uint8_t PointPurchasePending = 0;

  void ClearCart();
  void PriceLastLine(int32_t priceKind);
  // Raises std::overflow_error past 32 bits.
  int32_t LineTotal(int32_t priceKind, int32_t line) const;
  int32_t CheckCartSpace() const;  // 0 fits, 1 bag full, 2 no furniture record
  void PayWithPoints();
  void PayWithGold();
  void PayWithBonus();
  void SendPurchase(int32_t code);
  // After a 75/2: lines kept, refreshed or dropped against the new lists.
  void RecheckCart();
  void RevPurchaseDone(std::string_view payload);  // 75/3
  void RevLineResult(std::string_view payload);    // 75/4
  void RevRefused(std::string_view payload);       // 75/5
  void RevGiftNotice(std::string_view payload);    // 75/8
  void RevGiftNoSpace(std::string_view payload);   // 75/9
  // 35/4: the points balance, the sum already taken.
  void RevPointBalance(int32_t points);

  // --- Saved list (saved_list.cpp) -----------------------------------------------
  std::array<TMallOffer, kSavedSlots + 1> Saved{};  // [1..32]
  std::vector<std::string> SavedOrder;              // slot numbers, oldest first
  int32_t SavedCount = 0;

  void AddSavedOffer(uint16_t itemId, uint16_t offerNo, bool write, uint8_t packCount,
                     uint8_t category);
  void RevSaveOffer(std::string_view payload);  // 75/14
  void WriteSavedList() const;
  void ReadSavedList();
  void ClearSavedList();
  std::string SavedListFileId() const;
};

extern TKz_ShoppingManager* ShoppingManager;
