#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_Editor;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The two pages of the city shop: ore and food bought for the city's gold,
// and sold back for gold. Every frame a page clamps the typed quantities to
// what the storage and the gold allow and shows what the deal costs or
// yields; OK sends one request and the server answers with the city's 92/33.
class TShopPage : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 253;
  static constexpr int32_t kHeight = 278;

  TFq_FixedButton* SmallCloseButton = nullptr;  // "Btn_Close_s_1"
  TFq_FixedButton* OkButton = nullptr;          // "Btn_Ok_s"
  TFq_FixedButton* CancelButton = nullptr;      // "Btn_Cancel_s"
  TFq_FixedButton* OreDown = nullptr;           // "Btn_ArrowL_12"
  TFq_FixedButton* OreUp = nullptr;             // "Btn_ArrowR_12"
  TFq_FixedButton* FoodDown = nullptr;
  TFq_FixedButton* FoodUp = nullptr;
  TFq_FixedButton* BuyTab = nullptr;   // "btn_BuyTab"
  TFq_FixedButton* SaleTab = nullptr;  // "btn_Saletab"
  TFq_Editor* OreEditor = nullptr;
  TFq_Editor* FoodEditor = nullptr;
  TFq_Editor* OreBox = nullptr;
  TFq_Editor* FoodBox = nullptr;
  int32_t LastOre = 0;
  int32_t LastFood = 0;
  std::string Payload;  // the request's ore and food, 32 bits each

  // Shows the page with both quantities at 0.
  void Open();
  void Paint() override;
  virtual void Refresh() = 0;

  // The typed quantities (an empty editor counts 0).
  int32_t OreQuantity() const;
  int32_t FoodQuantity() const;

 protected:
  explicit TShopPage(const char* Picture);
  // The city's stocks, truncated to whole numbers; 0 without a city.
  static int64_t CityGold();
  static int64_t CityOre();
  static int64_t CityFood();
  static int64_t StorageCapacity();
  void SetQuantities(int32_t Ore, int32_t Food);
  void SetPayload(int32_t Ore, int32_t Food);
  TFq_Editor* NewValueBox(int32_t Left, int32_t Top);
  // Moves Other to this page's place, hides this one and opens Other.
  void SwitchTo(TShopPage* Other);
};

// The buy page ("ShopForm").
class TShopInfoForm : public TShopPage {
 public:
  static constexpr int32_t kOrePrice = 50;
  static constexpr int32_t kFoodPrice = 30;

  TShopInfoForm();
  ~TShopInfoForm() override;

  TFq_Editor* GoldBox = nullptr;
  TFq_Editor* TotalBox = nullptr;
  TFq_Editor* OrePriceBox = nullptr;
  TFq_Editor* FoodPriceBox = nullptr;

  void Refresh() override;
  void OreUpClick();
  void OreDownClick();
  void FoodUpClick();
  void FoodDownClick();
  void BuyClick();
  void SaleTabClick();
  // 92/33 sub-kind 2: gold spent, ore and food gained.
  void RevBuyResult(std::string_view Payload);
};

// The sale page ("ShopForm_1").
class TShopSaleForm : public TShopPage {
 public:
  static constexpr int32_t kOreBatch = 5;
  static constexpr int32_t kGoldPerOreBatch = 1;
  static constexpr int32_t kFoodBatch = 50;
  static constexpr int32_t kGoldPerFoodBatch = 1;
  // The most gold a sale may leave the city with.
  static constexpr int64_t kGoldCeiling = 65535;

  TShopSaleForm();
  ~TShopSaleForm() override;

  TFq_Editor* OreBatchBox = nullptr;
  TFq_Editor* FoodBatchBox = nullptr;
  TFq_Editor* OreGoldBox = nullptr;
  TFq_Editor* FoodGoldBox = nullptr;
  TFq_Editor* GainBox = nullptr;

  void Refresh() override;
  void OreUpClick();
  void OreDownClick();
  void FoodUpClick();
  void FoodDownClick();
  void SellClick();
  void BuyTabClick();
  // 92/33 sub-kind 3: gold gained, ore and food sold.
  void RevSaleResult(std::string_view Payload);
};

extern TShopInfoForm* ShopInfoForm;
extern TShopSaleForm* ShopSaleForm;

void RegisterWindowClasses_cityShop(registration::WindowRegistry& Factories);
