// The city shop's buy and sale pages.
#include "features/city/windows/city_shop_form.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "features/city/model/struct_manage.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/registration.h"

TShopInfoForm* ShopInfoForm = nullptr;
TShopSaleForm* ShopSaleForm = nullptr;

namespace {

constexpr int32_t kTextMs = 2000;
// "Increase" in the game's own words.
const std::string kIncrease = "\xBC\x57\xA5\x5B";

// Reads the leading digits and stops at the first other character: "12a4" gives 12, and empty text
// gives 0. The cap is tested inside the loop, so a long run of digits returns 99999 before the sum
// can overflow.
int32_t ParseQuantity(const std::string& Text) {
  int64_t v = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    if (v > 99999) return 99999;
  }
  return int32_t(v);
}

// Brings a 64-bit result into 0..99999, the same range ParseQuantity returns, so the narrowing
// cast can't lose anything.
int32_t Clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, 0, 99999));
}

// Refresh calls this for its boxes on every frame, so a box whose text already matches is left
// alone.
void ShowNumber(TFq_Editor* Box, int64_t Value) {
  const std::string text = std::to_string(Value);
  if (Box->Text != text) Box->SetText(text);
}

TFq_Editor* NewQuantityEditor(TFq_GrBasic* Parent, int32_t Left, int32_t Top) {
  auto* e = new TFq_Editor(Parent);
  e->SetPicture("editorBG1", Left, Top, 68, 20, true, 0, 0, 68, 20);
  e->SetInputFilter(1);
  // Five characters are enough for 99999, the largest quantity ParseQuantity returns.
  e->SetMaxLength(5);
  e->SetAlignment(2);
  e->SetColor(0xFFFFFF);
  e->PixelHitTest = false;
  e->Relayout();
  e->SetText("0");
  return e;
}

}  // namespace

// Builds the widgets both pages share, centred on the screen (126 and 139 are half of 253 and
// 278). OK, the arrows and the tabs get no action here; each derived constructor attaches its own,
// while both closing buttons simply hide the page.
TShopPage::TShopPage(const char* Picture) {
  SetPicture(Picture, ScreenWidth / 2 - 126, ScreenHeight / 2 - 139, kWidth, kHeight, true, 0, 0,
             kWidth, kHeight);
  Visible = false;
  SmallCloseButton =
      NewActionButton(this, "Btn_Close_s_1", kWidth - 22, 23, 17, 17, [this] { Hide(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_s", 135, 249, 67, 25, [this] { Hide(); });
  for (TFq_FixedButton* b : {SmallCloseButton, CancelButton})
    b->CloseSound = true;
  OkButton = NewPictureButton(this, "Btn_Ok_s", 54, 249, 67, 25);
  OreDown = NewPictureButton(this, "Btn_ArrowL_12", 123, 99, 17, 17);
  OreUp = NewPictureButton(this, "Btn_ArrowR_12", 213, 99, 17, 17);
  FoodDown = NewPictureButton(this, "Btn_ArrowL_12", 123, 182, 17, 17);
  FoodUp = NewPictureButton(this, "Btn_ArrowR_12", 213, 182, 17, 17);
  BuyTab = NewPictureButton(this, "btn_BuyTab", 104, 14, 84, 31);
  SaleTab = NewPictureButton(this, "btn_Saletab", 149, 14, 84, 31);
  OreEditor = NewQuantityEditor(this, 142, 98);
  FoodEditor = NewQuantityEditor(this, 142, 181);
  OreBox = NewValueBox(110, 56);
  FoodBox = NewValueBox(110, 136);
}

// Makes a read-only, numeric display field. Its text is also read back as data: the sale page's up
// arrows parse OreBox and FoodBox.
TFq_Editor* TShopPage::NewValueBox(int32_t Left, int32_t Top) {
  TFq_Editor* e = NewTextField(this, Left, Top, 68, 20);
  e->ReadOnly = true;
  e->SetAlignment(2);
  e->Relayout();
  return e;
}

void TShopPage::Open() {
  Show();
  // The last accepted quantities are reset along with the editors, because the buy and sale
  // Refresh compare against them to tell which quantity the player has just changed.
  LastOre = LastFood = 0;
  OreEditor->SetText("0");
  FoodEditor->SetText("0");
}

// An exception from drawing or from Refresh ends here and doesn't reach the caller; if the base
// Paint throws, that frame's Refresh is skipped.
void TShopPage::Paint() {
  try {
    TFq_FixedForm::Paint();
    Refresh();
  } catch (const std::exception&) {
  }
}

int32_t TShopPage::OreQuantity() const {
  return ParseQuantity(OreEditor->Text);
}

int32_t TShopPage::FoodQuantity() const {
  return ParseQuantity(FoodEditor->Text);
}

// Fractions are dropped, so 12.9 gold counts as 12 and a deal can't spend a part the player
// doesn't fully have. A negative stock counts as 0.
int64_t TShopPage::CityGold() {
  return StructManage ? int64_t(std::trunc(std::max(0.0f, StructManage->Gold))) : 0;
}

int64_t TShopPage::CityOre() {
  return StructManage ? int64_t(std::trunc(std::max(0.0f, StructManage->Ore))) : 0;
}

int64_t TShopPage::CityFood() {
  return StructManage ? StructManage->UsableGrain() : 0;
}

int64_t TShopPage::StorageCapacity() {
  return StructManage ? StructManage->Counters[3] : 0;
}

void TShopPage::SetQuantities(int32_t Ore, int32_t Food) {
  ShowNumber(OreEditor, Ore);
  ShowNumber(FoodEditor, Food);
}

// Writes ore, then food, low byte first, 8 bytes in all: 300 becomes 2C 01 00 00. The buffer is
// cleared first so an earlier request's bytes don't stay in front.
void TShopPage::SetPayload(int32_t Ore, int32_t Food) {
  Payload.clear();
  for (const int32_t v : {Ore, Food})
    for (int shift = 0; shift < 32; shift += 8)
      Payload.push_back(char(uint32_t(v) >> shift & 0xFF));
}

// Without the other page this one stays open. Typed amounts aren't carried across, since Open sets
// both back to 0.
void TShopPage::SwitchTo(TShopPage* Other) {
  if (!Other) return;
  Other->SetPosition(Left, Top);
  Hide();
  Other->Open();
}

// ---- the buy page ----

TShopInfoForm::TShopInfoForm() : TShopPage("ShopForm") {
  ClassTag = "TShopInfoForm";
  OkButton->OnLeftUp = [this] { BuyClick(); };
  OreUp->OnLeftUp = [this] { OreUpClick(); };
  OreDown->OnLeftUp = [this] { OreDownClick(); };
  FoodUp->OnLeftUp = [this] { FoodUpClick(); };
  FoodDown->OnLeftUp = [this] { FoodDownClick(); };
  SaleTab->OnLeftUp = [this] { SaleTabClick(); };
  // BuyTab gets a picture but no action here, as its page is the one already open.
  ChangePicture(*BuyTab, "btn_BuyTab");
  GoldBox = NewValueBox(110, 206);
  TotalBox = NewValueBox(110, 225);
  OrePriceBox = NewValueBox(150, 75);
  FoodPriceBox = NewValueBox(150, 156);
  // The prices are constants, so they are written once here and Refresh doesn't touch them.
  ShowNumber(OrePriceBox, kOrePrice);
  ShowNumber(FoodPriceBox, kFoodPrice);
}

TShopInfoForm::~TShopInfoForm() {
  if (ShopInfoForm == this) ShopInfoForm = nullptr;
}

void TShopInfoForm::OreUpClick() {
  // Limited only by the storage size; the next Refresh lowers the number further if the stock
  // already held or the gold doesn't allow it.
  ShowNumber(OreEditor, std::min<int64_t>(int64_t(OreQuantity()) + 1, StorageCapacity()));
}

void TShopInfoForm::OreDownClick() {
  ShowNumber(OreEditor, std::max(OreQuantity() - 1, 0));
}

void TShopInfoForm::FoodUpClick() {
  ShowNumber(FoodEditor, std::min<int64_t>(int64_t(FoodQuantity()) + 1, StorageCapacity()));
}

void TShopInfoForm::FoodDownClick() {
  ShowNumber(FoodEditor, std::max(FoodQuantity() - 1, 0));
}

// Turns the typed quantities into an affordable deal in a fixed order: storage room first, then
// gold, then the editors and totals. The accepted amounts end up in LastOre and LastFood, which
// BuyClick sends.
void TShopInfoForm::Refresh() {
  if (OreEditor->Text.empty()) OreEditor->SetText("0");
  if (FoodEditor->Text.empty()) FoodEditor->SetText("0");
  const int64_t g = CityGold(), ore = CityOre(), food = CityFood(), cap = StorageCapacity();
  ShowNumber(GoldBox, g);
  ShowNumber(FoodBox, food);
  ShowNumber(OreBox, ore);
  int64_t q1 = OreQuantity(), q2 = FoodQuantity();
  // A stock already above the storage leaves no room rather than a negative one.
  if (ore + q1 > cap) {
    q1 = std::max<int64_t>(cap - ore, 0);
    CityTimedBox("Max ore", kTextMs);
  }
  if (food + q2 > cap) {
    q2 = std::max<int64_t>(cap - food, 0);
    CityTimedBox("Food is full", kTextMs);
  }
  // When gold is short, the quantity that differs from the last accepted one gives way and the
  // other keeps its share. With 1000 gold, 10 food accepted (300) and 30 ore typed, ore becomes
  // (1000 - 300) / 50 = 14, which costs exactly the remaining 700.
  if (g < kOrePrice * q1 + kFoodPrice * q2) {
    if (q1 != LastOre) {
      q1 = std::max<int64_t>((g - kFoodPrice * int64_t(LastFood)) / kOrePrice, 0);
      // Stored at once because the food step below works out its remaining gold from LastOre.
      LastOre = Clamp32(q1);
    }
    if (q2 != LastFood) {
      q2 = std::max<int64_t>((g - kOrePrice * int64_t(LastOre)) / kFoodPrice, 0);
      LastFood = Clamp32(q2);
    }
  }
  LastOre = Clamp32(q1);
  LastFood = Clamp32(q2);
  SetQuantities(LastOre, LastFood);
  const int64_t total = int64_t(LastOre) * kOrePrice + int64_t(LastFood) * kFoodPrice;
  ShowNumber(TotalBox, total);
  // Shows the gold left after the deal, not the gold held now.
  ShowNumber(GoldBox, g - total);
}

void TShopInfoForm::BuyClick() {
  // Works on the amounts the last Refresh accepted, not on the editor text. An empty order sends
  // nothing and leaves the page open.
  if (LastOre == 0 && LastFood == 0) return;
  if (int64_t(LastOre) + LastFood > CityGold()) return;
  // Must be filled before Send, whose arguments don't carry the quantities.
  SetPayload(LastOre, LastFood);
  if (FConnect) FConnect->Send(93, 1, 0);
  Hide();
}

void TShopInfoForm::SaleTabClick() {
  SwitchTo(ShopSaleForm);
}

// The parameter hides the member Payload, which holds the outgoing request. After 3 skipped bytes
// come gold, ore and food as 32-bit numbers, and the order of the reads matters. Zero gold shows
// no message at all.
void TShopInfoForm::RevBuyResult(std::string_view Payload) {
  net::Reader r(Payload);
  r.seek(3);
  const uint32_t gold = r.u32(), ore = r.u32(), food = r.u32();
  if (gold == 0) return;
  CityTimedBox("Decrease" + std::to_string(gold) + "gold", kTextMs);
  if (ore != 0) CityTimedBox(kIncrease + std::to_string(ore) + " pcs " + "Ore", kTextMs);
  if (food != 0) CityTimedBox(kIncrease + std::to_string(food) + " pcs " + "food", kTextMs);
}

// ---- the sale page ----

TShopSaleForm::TShopSaleForm() : TShopPage("ShopForm_1") {
  ClassTag = "TShopSaleForm";
  OkButton->OnLeftUp = [this] { SellClick(); };
  OreUp->OnLeftUp = [this] { OreUpClick(); };
  OreDown->OnLeftUp = [this] { OreDownClick(); };
  FoodUp->OnLeftUp = [this] { FoodUpClick(); };
  FoodDown->OnLeftUp = [this] { FoodDownClick(); };
  BuyTab->OnLeftUp = [this] { BuyTabClick(); };
  OreBatchBox = NewValueBox(120, 75);
  FoodBatchBox = NewValueBox(120, 156);
  OreGoldBox = NewValueBox(150, 75);
  FoodGoldBox = NewValueBox(150, 156);
  GainBox = NewValueBox(110, 217);
  ShowNumber(OreBatchBox, kOreBatch);
  ShowNumber(FoodBatchBox, kFoodBatch);
  ShowNumber(OreGoldBox, kGoldPerOreBatch);
  ShowNumber(FoodGoldBox, kGoldPerFoodBatch);
}

TShopSaleForm::~TShopSaleForm() {
  if (ShopSaleForm == this) ShopSaleForm = nullptr;
}

void TShopSaleForm::OreUpClick() {
  // OreBox shows what would remain after the sale, so 0 there means the whole stock is already
  // offered.
  if (ParseQuantity(OreBox->Text) <= 0) return;
  int64_t q = int64_t(OreQuantity()) + kOreBatch;
  const int64_t cap = StorageCapacity();
  // Above the storage size the amount drops to the last full batch: with room for 12, going from
  // 10 to 15 gives 10.
  if (q > cap) q = cap / kOreBatch * kOreBatch;
  ShowNumber(OreEditor, Clamp32(q));
}

void TShopSaleForm::OreDownClick() {
  ShowNumber(OreEditor, std::max(OreQuantity() - kOreBatch, 0));
}

void TShopSaleForm::FoodUpClick() {
  if (ParseQuantity(FoodBox->Text) <= 0) return;
  int64_t q = int64_t(FoodQuantity()) + kFoodBatch;
  const int64_t cap = StorageCapacity();
  if (q > cap) q = cap / kFoodBatch * kFoodBatch;
  ShowNumber(FoodEditor, Clamp32(q));
}

void TShopSaleForm::FoodDownClick() {
  ShowNumber(FoodEditor, std::max(FoodQuantity() - kFoodBatch, 0));
}

void TShopSaleForm::Refresh() {
  if (OreEditor->Text.empty()) OreEditor->SetText("0");
  if (FoodEditor->Text.empty()) FoodEditor->SetText("0");
  const int64_t ore = CityOre(), food = CityFood(), cap = StorageCapacity(), gold = CityGold();
  int64_t q1 = OreQuantity(), q2 = FoodQuantity();
  // Offering the whole stock or more falls back to the full batches in it: 30 typed with 23 ore in
  // stock becomes 20. Smaller amounts stay as typed, and SellClick rounds them.
  if (ore - q1 <= 0) q1 = ore / kOreBatch * kOreBatch;
  if (food - q2 <= 0) q2 = food / kFoodBatch * kFoodBatch;
  const int64_t oreGain = kGoldPerOreBatch * q1 / kOreBatch;
  const int64_t foodGain = kGoldPerFoodBatch * q2 / kFoodBatch;
  const int64_t room = 2 * cap - gold;
  if (oreGain * kGoldPerOreBatch + foodGain * kGoldPerFoodBatch > room) {
    // A city already at its gold ceiling sells nothing rather than a negative amount.
    if (q1 != LastOre)
      q1 = std::max<int64_t>(kGoldPerOreBatch * kOreBatch * (room - foodGain * kGoldPerFoodBatch),
                             0);
    else
      q2 = std::max<int64_t>(kGoldPerFoodBatch * kFoodBatch * (room - oreGain * kGoldPerOreBatch),
                             0);
    CityTimedBox("Gold res maxed", kTextMs);
  }
  LastOre = Clamp32(q1);
  LastFood = Clamp32(q2);
  SetQuantities(LastOre, LastFood);
  // Only full batches earn gold: 22 ore and 120 food give 4 + 2 = 6.
  ShowNumber(GainBox, int64_t(LastOre / kOreBatch) * kGoldPerOreBatch +
                          int64_t(LastFood / kFoodBatch) * kGoldPerFoodBatch);
  // The up arrows read these remainders back to decide whether more can be offered.
  ShowNumber(OreBox, ore - LastOre);
  ShowNumber(FoodBox, food - LastFood);
}

void TShopSaleForm::SellClick() {
  // Brings an amount to full batches and reports the exchange rate if it had to change it. With a
  // batch of 5, 3 becomes 5, 12 becomes 10, and 0 or 10 pass unchanged without a message.
  const auto round = [](int32_t a, int32_t batch, const char* text, bool& shown) {
    if (a > 0 && a < batch) {
      a = batch;
    } else if (a % batch != 0) {
      a = a / batch * batch;
    } else {
      return a;
    }
    shown = true;
    CityTimedBox(std::string(text) + std::to_string(batch), kTextMs);
    return a;
  };
  bool shown = false;
  LastOre = round(OreQuantity(), kOreBatch, "Ore exchange price is ", shown);
  LastFood = round(FoodQuantity(), kFoodBatch, "Food exchange price is ", shown);
  SetQuantities(LastOre, LastFood);
  // A corrected amount isn't sent on the same click; the player sees the new numbers and has to
  // press OK again.
  if (shown) return;
  if (LastOre == 0 && LastFood == 0) return;
  const int64_t gain = int64_t(LastOre / kOreBatch) * kGoldPerOreBatch +
                       int64_t(LastFood / kFoodBatch) * kGoldPerFoodBatch;
  // Reaching the ceiling exactly is allowed: with 65530 gold a gain of 5 goes through and 6
  // doesn't, leaving the page open.
  if (gain + CityGold() > kGoldCeiling) return;
  SetPayload(LastOre, LastFood);
  // The second argument tells the requests apart: 2 here, 1 on the buy page.
  if (FConnect) FConnect->Send(93, 2, 0);
  Hide();
}

void TShopSaleForm::BuyTabClick() {
  SwitchTo(ShopInfoForm);
}

// Reads the same layout as RevBuyResult, but here gold is the gain and ore and food are the
// losses.
void TShopSaleForm::RevSaleResult(std::string_view Payload) {
  net::Reader r(Payload);
  r.seek(3);
  const uint32_t gold = r.u32(), ore = r.u32(), food = r.u32();
  if (gold == 0) return;
  CityTimedBox(kIncrease + std::to_string(gold) + "gold", kTextMs);
  if (ore != 0) CityTimedBox("Decrease" + std::to_string(ore) + " pcs " + "Ore", kTextMs);
  if (food != 0) CityTimedBox("Decrease" + std::to_string(food) + " pcs " + "food", kTextMs);
}

void RegisterWindowClasses_cityShop(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TShopInfoForm",
                      registration::WindowClass<TShopInfoForm>("features/city", {&ShopInfoForm}));
  Factories.AddWindow("TShopSaleForm",
                      registration::WindowClass<TShopSaleForm>("features/city", {&ShopSaleForm}));
}
