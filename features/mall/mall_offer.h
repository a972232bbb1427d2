#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// One offer of the mall catalogue as the client keeps it: copied whole into
// cart lines, the saved list and the windows that show or buy it.
struct TMallOffer {
  uint16_t ItemId = 0;
  uint8_t Category = 0;
  int32_t IconPicture = 0;
  int32_t LargePicture = 0;             // 0: none (word 1000); -1: no such picture
  std::array<int32_t, 4> SourceRect{};  // left, top, right, bottom
  uint8_t Valid = 0;
  uint8_t PackCount = 0;
  uint16_t PointPrice = 0;
  uint8_t PricePercent = 0;
  uint8_t BadgeKind = 0;
  uint16_t BonusPrice = 0;
  uint16_t GoldPrice = 0;
  uint16_t OfferNo = 0;
  int16_t StockLeft = 0;
  uint8_t BuyTwoGetOne = 0;
};

// The eight lists of one currency. Slot 0 is unused: offers are numbered from
// 1 as the windows count them.
struct TOfferSet {
  // Categories 1..7, then the featured list (index 8).
  static constexpr int32_t kFeatured = 8;
  static constexpr std::array<int32_t, 9> kCapacity{0, 40, 40, 80, 80, 20, 50, 60, 60};

  std::array<TMallOffer, 41> Cat1{};
  std::array<TMallOffer, 41> Cat2{};
  std::array<TMallOffer, 81> Cat3{};
  std::array<TMallOffer, 81> Cat4{};
  std::array<TMallOffer, 21> Cat5{};
  std::array<TMallOffer, 51> Cat6{};
  std::array<TMallOffer, 61> Cat7{};
  std::array<TMallOffer, 61> Featured{};
  std::array<uint8_t, 9> Count{};  // [1..8]

  // List 1..8 (8 featured) as its first slot; nullptr outside.
  TMallOffer* List(int32_t list);
  const TMallOffer* List(int32_t list) const;
  // Offer k (1..capacity) of list 1..8; nullptr outside.
  TMallOffer* At(int32_t list, int32_t k);
  const TMallOffer* At(int32_t list, int32_t k) const;
  void Clear();
};

// The currencies and what each is called by.
enum class TMallCurrency : uint8_t { Points = 0, Gold = 1, Bonus = 2 };
