/*
 * Builds and runs the mall's main window: sections, tabs, eight goods slots with buy and gift
 * buttons, page buttons, try-on figures and the forge cells. MallButtonClick toggles it once the
 * catalogue is valid, and Show starts it in the normal section. CurrentSection, CurrentTab and the
 * manager's CurrentPage together decide which offers PageSlotOffers puts into the slots, while
 * PageCount limits how far NextPage can turn. AddToCart writes a chosen offer into the manager's
 * cart. Slots, tabs, sections, pages and cart lines count from 1.
 */
#include "features/mall/shopping_form.h"
#include "features/mall/shopping_form_rules.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "actors/base_player.h"
#include "actors/human.h"
#include "features/mall/egg_info_form.h"
#include "features/mall/item_card.h"
#include "features/mall/mall_links.h"
#include "features/mall/shopping_car_form.h"
#include "features/mall/shopping_manager.h"
#include "features/mall/shopping_side_forms.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/usability_checks.h"

TKz_ShoppingForm* ShoppingForm = nullptr;

using namespace mall_rules;

namespace {

// The preview figures stand here inside the window.
constexpr int32_t kFigureX = 126;
constexpr int32_t kFigureY = 346;

// Mini-game types during which the mall may still open.
bool MallAllowedDuringGame(uint8_t type) {
  // This names the types that are let through. A type missing here keeps the mall closed, so a new
  // mini-game has to be added before the mall opens during it.
  switch (type) {
    case 0:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 16:
    case 19:
    case 20:
    case 30:
    case 37:
      return true;
    default:
      return false;
  }
}

// Buttons that close something sound on release and take no focus.
TFq_FixedButton* NewMallButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                               int32_t w, int32_t h, bool closeType) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  if (closeType) {
    b->Focusable = false;
    b->CloseSound = true;
  }
  return b;
}

int32_t IndexOfPicture(const std::string& name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

}  // namespace

TKz_ShoppingForm::TKz_ShoppingForm() {
  ClassTag = "TKz_ShoppingForm";
  const std::string skins = ExeDir + "Menu\\Skins\\white\\";
  if (PicDB) PicDB->LoadBmpFile(skins, "Form_Shopping_1", 0, false);
  SetPicture("Form_Shopping_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetHint("Mall");
  PixelHitTest = false;
  // The window must stay put: the slot and name rectangles below are worked out once from Left and
  // Top and would no longer match after a move.
  Movable = false;
  DockingAllowed = false;

  CloseButton = NewMallButton(this, "Btn_Close_s_1", 759, 5, 17, 17, true);
  CloseButton->OnLeftUp = [this] { Hide(); };
  StoreButton = NewMallButton(this, "Btn_Store", 480, 89, 88, 25, true);
  StoreButton->OnLeftUp = [this] { StoreClick(); };

  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t x = i <= 4 ? 283 : 532;
    // Slots 1 to 4 go down the left column, 5 to 8 down the right. For slot 6, 5 % 4 = 1 puts the
    // buy button at x 532, y 93 + 107 = 200, and the gift button 32 lower.
    const int32_t y = 93 + 107 * ((i - 1) % 4);
    TFq_FixedButton* buy = NewMallButton(this, "btn_ShopBuy", x, y, 44, 25, true);
    buy->Tag = i;
    buy->OnLeftUpTag = [this](int32_t tag) { BuyClick(tag); };
    TFq_FixedButton* gift = NewMallButton(this, "btn_GiveGift", x, y + 32, 44, 25, true);
    gift->Tag = i;
    gift->OnLeftUpTag = [this](int32_t tag) { GiftClick(tag); };
    BuyButtons[size_t(i)] = buy;
    GiftButtons[size_t(i)] = gift;
  }
  const int32_t left = Left;
  const int32_t top = Top;
  SlotRects = {};
  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t x = left + (i <= 4 ? 92 : 341);
    const int32_t y = top + 94 + 106 * ((i - 1) % 4);
    SlotRects[size_t(i)] = TRect{x, y, x + 60, y + 60};
  }

  for (int32_t n = 1; n <= 7; ++n) {
    TFq_FixedButton* tab = NewMallButton(this, ("ShopTab_" + std::to_string(n)).c_str(),
                                         95 + 59 * n, 53, 59, 26, true);
    tab->Tag = n;
    tab->OnLeftUpTag = [this](int32_t t) { OpenTab(t); };
    TabButtons[size_t(n)] = tab;
  }
  TabButtons[1]->StayDown = true;
  CurrentTab = 1;
  CurrentSection = 2;

  PrevPageButton = NewMallButton(this, "Btn_ArrowUp_BS", 242, 506, 75, 25, false);
  PrevPageButton->SetHint("Previous");
  PrevPageButton->OnLeftUp = [this] { PreviousPage(); };
  NextPageButton = NewMallButton(this, "Btn_ArrowDn_BS", 361, 506, 75, 25, false);
  NextPageButton->SetHint("Next");
  NextPageButton->OnLeftUp = [this] { NextPage(); };
  ExchangeLockButton = NewMallButton(this, "Btn_ExchangeLockSet", 485, 530, 88, 25, false);
  ExchangeLockButton->OnLeftUp = [] { MallToggleExchangeLock(); };
  RefillButton = NewMallButton(this, "btn_ReFill_1", 580, 530, 88, 25, false);
  RefillButton->OnLeftUp = [this] { RefillClick(); };
  ExitButton = NewMallButton(this, "Btn_Exit", 674, 530, 88, 25, false);
  ExitButton->OnLeftUp = [this] { ExitClick(); };

  // The two figures are created without a parent window, so the destructor has to delete them.
  TryOnFigure = new TBasePlayer(-2);
  TryOnFigure->Kind = 1;
  TryOnFigure->PreviewFlag = 1;
  TryOnFigure->WindowFigure = 1;
  TryOnFigure->PosX = kFigureX;
  TryOnFigure->PosY = kFigureY;
  FigureCopy = new THuman(-2);
  FigureCopy->Kind = 1;
  FigureCopy->WindowFigure = 1;
  FigureCopy->PosX = kFigureX;
  FigureCopy->PosY = kFigureY;

  ElementIcon = new TFq_panel(this);
  ElementIcon->SetPosition((int32_t(ScreenWidth) - 88) / 2, 160);
  ElementIcon->SetSize(25, 25);

  ForgeOkButton = NewMallButton(this, "Btn_OK_2", 405, 386, 67, 25, false);
  ForgeCancelButton = NewMallButton(this, "Btn_Cancel_s", 478, 386, 67, 25, false);
  // Has to follow the creation of the forge's OK and Cancel buttons, because it sets their
  // handlers.
  CreateForgeCells();
  ForgeSelection = 0;

  if (PicDB) PicDB->LoadBmpFile(skins, "Form_TryClotheRoom_1", 0, false);

  for (int32_t i = 1; i <= 8; ++i) {
    const int32_t x = left + (i <= 4 ? 94 : 343);
    // The constants bring both columns to the same height: slot 1 gives 57 + 106 = 163 and slot 5
    // gives 530 - 367 = 163.
    const int32_t y = top + (i <= 4 ? 57 + 106 * i : 106 * i - 367);
    SlotNameRects[size_t(i)] = TRect{x, y, x + 229, y + 17};
  }

  struct SectionButton {
    uint8_t Section;
    const char* Picture;
    int32_t Y;
  };
  static constexpr SectionButton kSections[] = {
      {1, "Btn_ShopGame", 340},  {2, "Btn_NormalGoods", 100}, {3, "Btn_ShopExchange", 180},
      {4, "Btn_GoldGoods", 260}, {6, "Btn_ShopMem", 420},     {5, "Btn_ShopForge", 500}};
  for (const SectionButton& s : kSections) {
    auto* b = new TFq_FixedButton(this);
    b->SetPicture(s.Picture, 11, s.Y, 67, 66, false, 0, 0, 0, 0);
    b->Tag = s.Section;
    b->OnLeftUpTag = [this](int32_t section) {
      switch (section) {
        case 1:
          OpenGameSection();
          break;
        case 2:
          OpenNormalSection();
          break;
        case 3:
          OpenExchangeSection();
          break;
        case 4:
          OpenGoldSection();
          break;
        case 5:
          OpenForgeSection();
          break;
        default:
          OpenSavedSection();
          break;
      }
    };
    SectionButtons[s.Section] = b;
  }
  SectionButtons[5]->Visible = false;
  SectionButtons[2]->StayDown = true;
  static constexpr const char* kSectionPictures[] = {
      "", "Icon_777", "Icon_normal", "Icon_Exchange", "Icon_Gold", "Icon_shopbeat", "Icon_ShopMem"};
  for (int32_t s = 1; s <= 6; ++s)
    SectionPictures[size_t(s)] = IndexOfPicture(kSectionPictures[s]);
  // The goods cards' pictures.
  LoadItemCardPictures();
  SetGameTileRects();

  SubWindowOpen = false;
  BoxQueryItem = 0;
  BannerCount = 0;
  BannerIndex = 1;
  for (int32_t n = 1; n <= kMaxBanners; ++n) {
    const int32_t index = IndexOfPicture("ShopBanner_" + std::to_string(n));
    // Missing banners leave no gap: if 1 and 3 are found and 2 is not, they land in
    // BannerPictures[1] and [2], and BannerCount is 2.
    if (index == -1) continue;
    ++BannerCount;
    BannerPictures[BannerCount] = index;
  }

  JobIconPanel = new TFq_panel(this);
  JobIconPanel->SetPosition(650, 54);
  JobIconPanel->SetSize(16, 16);
  Visible = false;
}

TKz_ShoppingForm::~TKz_ShoppingForm() {
  delete TryOnFigure;
  delete FigureCopy;
  // The pointer is cleared only if it names this window, so destroying another instance leaves it
  // in place.
  if (ShoppingForm == this) ShoppingForm = nullptr;
}

// The currency a section's goods are priced in, which also picks the offer set. The saved section
// (6) uses points. -1 marks a section without such prices; PageSlotOffers and PageCount check the
// section before they use the value.
int32_t TKz_ShoppingForm::SectionPriceKind() const {
  switch (CurrentSection) {
    case 2:
    case 6:
      return int32_t(TMallCurrency::Points);
    case 3:
      return int32_t(TMallCurrency::Bonus);
    case 4:
      return int32_t(TMallCurrency::Gold);
    default:
      return -1;
  }
}

// --- Show, Hide and the mall button ---------------------------------------------------

void TKz_ShoppingForm::Show() {
  if (PlayingOnInterserver()) {
    ShowTimedMessage("Unavailable on Interserver", 2000);
    Hide();
    return;
  }
  if (!MallAllowedDuringGame(MallMiniGameType()) || MallStarSkyState() != 0 || MallQuizVisible()) {
    Hide();
    return;
  }
  // A forge request still waiting for its answer keeps its selection through closing and
  // reopening, since ForgeReply works on ForgeSelection.
  if (!ForgeRequestPending) {
    if (ForgeSelection != 0) ClearForgeSelection();
    ForgeSelection = 0;
    ForgeCost = 0;
  }
  BannerTime = 0;
  TFq_Form::Show();
  HoveredSlot = 0;
  TriedSlot = 0;
  if (Visible && ShoppingCarForm) ShoppingCarForm->Hide();
  OpenNormalSection();
  // OpenTab follows only if the normal section was really entered. Tabs 2 to 6 open again as they
  // were, so 4 stays 4, while 1, 7 or any other value opens tab 1.
  if (CurrentSection == 2) OpenTab(CurrentTab >= 2 && CurrentTab <= 6 ? CurrentTab : 1);
  ShowSectionControls();
  GameRequestMark = false;
}

void TKz_ShoppingForm::Hide() {
  // The window can still be open after this call: with a sub-window up, the player is just told to
  // close that first. Callers that depend on the result have to read Visible.
  if (SubWindowOpen) {
    ShowTimedMessage(kCloseFirst, 2000);
    return;
  }
  TFq_Form::Hide();
  if (!ForgeRequestPending) ClearForgeSelection();
  HideSubWindows();
}

void TKz_ShoppingForm::HideSubWindows() {
  if (ShoppingGiftForm) ShoppingGiftForm->Hide();
  if (ShoppingCountForm) ShoppingCountForm->Hide();
  if (EggInfoForm) EggInfoForm->Hide();
  if (ShoppingIndexItemForm) ShoppingIndexItemForm->Hide();
}

void TKz_ShoppingForm::ToggleVisible() {
  if (Visible) {
    Hide();
  } else {
    Show();
  }
}

void MallButtonClick() {
  if (MallMiniGameRunning() || MallStarSkyState() != 0) return;
  if (ShoppingManager && ShoppingManager->CatalogueValid) {
    if (!ShoppingForm) return;
    ShoppingForm->ToggleVisible();
    // The toggle may have closed the window, or Show may have refused to open it. In both cases
    // there is nothing to request.
    if (!ShoppingForm->Visible) return;
    ShoppingForm->OpenMall();
    if (FConnect) FConnect->Send(34, 1, 0);
    // The balance request gets a moment before the window draws.
    ::Sleep(100);
    return;
  }
  // Without a valid catalogue the click asks for the list and leaves the window as it is; a later
  // click can open it once CatalogueValid is set.
  ShowTimedMessage("List not taken", 1000);
  if (ShoppingManager) ShoppingManager->RequestCatalogue();
}

bool MallHoldsInput() {
  return (ShoppingForm && ShoppingForm->Visible) ||
         (ShoppingIndexItemForm && ShoppingIndexItemForm->Visible);
}

namespace {

// The last frame's hit test found the mouse over the mall or one of its
// controls, and over no window drawn above it.
bool MallUnderMouse() {
  if (!ShoppingForm || !InputDevice) return false;
  // Climbs from the object under the mouse through its parents, so a hit on one of the mall's
  // buttons counts as a hit on the mall.
  for (const TFq_GrBasic* o = InputDevice->StopObject(); o; o = o->Parent)
    if (o == ShoppingForm) return true;
  return false;
}

}  // namespace

void MallMainMouseUp() {
  if (ShoppingForm && ShoppingForm->Visible && MallUnderMouse()) ShoppingForm->MainMouseUp();
}

// --- Pages, page slots and the cart ---------------------------------------------------

namespace {

// Shown on a goods page: a price in the section's currency, an item and the
// valid mark.
bool PagesOfferShown(const TMallOffer& o, int32_t priceKind) {
  // Starting at 0 means that a kind matching no case, such as -1, shows nothing. An offer with a
  // gold price alone appears in the gold section but not under points or bonus.
  uint16_t price = 0;
  switch (TMallCurrency(priceKind)) {
    case TMallCurrency::Points:
      price = o.PointPrice;
      break;
    case TMallCurrency::Gold:
      price = o.GoldPrice;
      break;
    case TMallCurrency::Bonus:
      price = o.BonusPrice;
      break;
  }
  return price != 0 && o.ItemId != 0 && o.Valid != 0;
}

// The saved slot a position of the saved order names; nullptr for a text
// that is not a number of a slot (1..32).
const TMallOffer* PagesSavedSlot(const TKz_ShoppingManager& m, const std::string& text) {
  int32_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character that does not belong to the number, so the end test is
  // needed: "7x" reads as 7 but is refused. Empty text already fails with an error code.
  if (ec != std::errc() || end != text.data() + text.size()) return nullptr;
  if (n < 1 || n > TKz_ShoppingManager::kSavedSlots) return nullptr;
  return &m.Saved[size_t(n)];
}

}  // namespace

// Returns the current page in elements 1 to 8; element 0 and unfilled slots stay null. Entries
// that are not shown are skipped and later ones move up, so a slot number does not give a fixed
// position in the list.
std::array<const TMallOffer*, 9> TKz_ShoppingForm::PageSlotOffers() const {
  std::array<const TMallOffer*, 9> slots{};
  TKz_ShoppingManager* m = ShoppingManager;
  // Pages count from 1; a page before the first shows nothing.
  if (!m || m->CurrentPage < 1) return slots;
  const bool goods = CurrentSection >= 2 && CurrentSection <= 4 && CurrentTab >= 2;
  if (!goods && CurrentSection != 6) return slots;
  const int32_t kind = SectionPriceKind();
  const int32_t list = ListOfTab(CurrentTab);
  // Page 1 starts at position 1 and page 3 at 8 * 3 - 7 = 17. The 64-bit type keeps a very large
  // page number from overflowing the product.
  const int64_t first = 8 * int64_t(m->CurrentPage) - 7;
  const int64_t saved = int64_t(m->SavedOrder.size());
  size_t filled = 0;
  // Nine positions are tried for eight slots, so one hidden entry can be made up for: on page 1
  // with entry 3 hidden, entry 9 fills slot 8.
  for (int64_t k = first; k <= first + 8 && filled < 8; ++k) {
    const TMallOffer* offer = nullptr;
    if (goods) {
      if (k > TOfferSet::kCapacity[size_t(list)]) break;
      offer = m->Offers(TMallCurrency(kind)).At(list, int32_t(k));
    } else {
      if (k > TKz_ShoppingManager::kSavedSlots || saved < k) break;
      // The order is read from its end, so its last entry comes first: with 10 entries, k = 1
      // reads index 9 and k = 10 index 0. The test above stops before the index turns negative.
      offer = PagesSavedSlot(*m, m->SavedOrder[size_t(saved - k)]);
    }
    if (offer && PagesOfferShown(*offer, kind)) slots[++filled] = offer;
  }
  return slots;
}

const TMallOffer* TKz_ShoppingForm::PageSlotEntry(int32_t slot) const {
  if (slot < 1 || slot > 8) return nullptr;
  return PageSlotOffers()[size_t(slot)];
}

int32_t TKz_ShoppingForm::PageCount() const {
  if (!ShoppingManager) return 0;
  TKz_ShoppingManager& m = *ShoppingManager;
  // Rounds up to pages of eight: 8 saved goods give 7 / 8 + 1 = 1 page, 9 give 2. With none, -1 /
  // 8 is 0 in C++, so the result is one empty page, not zero.
  if (CurrentSection == 6)
    return (std::clamp(m.SavedCount, 0, TKz_ShoppingManager::kSavedSlots) - 1) / 8 + 1;
  if (CurrentSection < 2 || CurrentSection > 4) return 0;
  const int32_t kind = SectionPriceKind();
  if (CurrentTab == 1) return (std::max(m.FrontRows[size_t(kind)], 0) - 1) / 5 + 1;
  const int32_t list = ListOfTab(CurrentTab);
  if (list == 0) return 0;
  return (int32_t(m.Offers(TMallCurrency(kind)).Count[size_t(list)]) - 1) / 8 + 1;
}

// Every page change hides the slot buttons; the page drawing shows those of
// the slots it fills.
void TKz_ShoppingForm::NextPage() {
  const int32_t pages = PageCount();
  if (!ShoppingManager || pages < 1) return;
  int32_t& page = ShoppingManager->CurrentPage;
  // Compared in 64 bits so that the + 1 cannot overflow. A page number beyond the end is brought
  // back to the last page.
  page = int64_t(page) + 1 <= pages ? page + 1 : pages;
  for (int32_t i = 1; i <= 8; ++i) {
    BuyButtons[size_t(i)]->Visible = false;
    GiftButtons[size_t(i)]->Visible = false;
  }
}

void TKz_ShoppingForm::PreviousPage() {
  if (!ShoppingManager) return;
  int32_t& page = ShoppingManager->CurrentPage;
  page = int64_t(page) - 1 < 1 ? 1 : page - 1;
  for (int32_t i = 1; i <= 8; ++i) {
    BuyButtons[size_t(i)]->Visible = false;
    GiftButtons[size_t(i)]->Visible = false;
  }
}

bool TKz_ShoppingForm::CanAddToCart() {
  if (ShoppingManager && ShoppingManager->CartCount >= TKz_ShoppingManager::kCartLines) {
    ShowTimedMessage("Cart is full", 1500);
    return false;
  }
  return true;
}

void TKz_ShoppingForm::AddToCart(TMallOffer offer) {
  TKz_ShoppingManager* m = ShoppingManager;
  if (!m || offer.ItemId == 0) return;
  if (!m->IsOffered(offer.ItemId, offer.Category, offer.OfferNo, offer.PackCount)) return;
  // The callers test the room first; a full cart still never writes past it.
  if (m->CartCount >= TKz_ShoppingManager::kCartLines) return;
  // The count goes up first, so lines fill from 1 to kCartLines and the new count is the index of
  // the new line.
  ++m->CartCount;
  m->Cart[m->CartCount] = offer;
  // Sections 2 and 6, priced in points, take the quantity confirmed in the count window, whose
  // limit of 50 fits the byte. Elsewhere the line gets 1.
  const bool byQuantity = CurrentSection == 2 || CurrentSection == 6;
  m->CartQty[m->CartCount] =
      byQuantity ? uint8_t(ShoppingCountForm ? ShoppingCountForm->Quantity : 1) : uint8_t(1);
  if (m->CartCount >= 1 && m->CartTop == 0) m->CartTop = 1;
  if (ShoppingCarForm) ShoppingCarForm->RefreshQuantities();
}

// --- Registration ---------------------------------------------------------------------

void RegisterWindowClasses_shoppingForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TKz_ShoppingForm", registration::WindowClass<TKz_ShoppingForm>(
                                              "features/mall", {&ShoppingForm}));
  Factories.AddWindow("THv_ShoppingCountForm", registration::WindowClass<THv_ShoppingCountForm>(
                                                   "features/mall", {&ShoppingCountForm}));
}

void RegisterShoppingFormReset(registration::StepRegistry& WindowReset) {
  WindowReset.Register("MallPreview", [] {
    // The reset can run when there is no mall window, and then does nothing.
    if (ShoppingForm) ShoppingForm->ClearPreview();
  });
}
