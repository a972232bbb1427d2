#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/mall/mall_offer.h"
#include "gui/forms/form.h"
#include "platform/rect.h"

class TFq_FixedButton;
class TFq_panel;
class TBasePlayer;
class THuman;
class TFq_HInputDevice;
class TWk_EquipImage;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The item mall window: sections, tabs and eight page slots over the
// catalogue of the shopping manager. Fixed in the middle of the screen.
class TKz_ShoppingForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 781;
  static constexpr int32_t kHeight = 568;
  static constexpr int32_t kMaxBanners = 5;

  TKz_ShoppingForm();
  ~TKz_ShoppingForm() override;

  // 1 game, 2 normal goods, 3 exchange, 4 gold goods, 5 forge, 6 saved list.
  uint8_t CurrentSection = 2;
  int32_t CurrentTab = 1;  // 1..7
  // A quantity or gift window opened for a purchase from here is open.
  bool SubWindowOpen = false;
  // The item of the last egg or pack contents request (75/10, 75/11).
  uint16_t BoxQueryItem = 0;

  // The section's currency: 0 points (2, 6), 2 bonus (3), 1 gold (4); -1 none.
  int32_t SectionPriceKind() const;

  // "Cart is full" at 8 lines.
  bool CanAddToCart();
  // The entry becomes a cart line when the manager still offers it.
  void AddToCart(TMallOffer offer);

  // --- Layout and state -------------------------------------------------------------
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* StoreButton = nullptr;
  std::array<TFq_FixedButton*, 9> BuyButtons{};   // [1..8]
  std::array<TFq_FixedButton*, 9> GiftButtons{};  // [1..8]
  std::array<TFq_FixedButton*, 8> TabButtons{};   // [1..7]
  TFq_FixedButton* PrevPageButton = nullptr;
  TFq_FixedButton* NextPageButton = nullptr;
  TFq_FixedButton* ExchangeLockButton = nullptr;
  TFq_FixedButton* RefillButton = nullptr;
  TFq_FixedButton* ExitButton = nullptr;
  TFq_FixedButton* ForgeOkButton = nullptr;
  TFq_FixedButton* ForgeCancelButton = nullptr;
  std::array<TFq_FixedButton*, 7> SectionButtons{};  // [1..6]
  TFq_panel* ElementIcon = nullptr;
  TFq_panel* JobIconPanel = nullptr;

  // Screen rectangles of the slot pictures and the text lines under them.
  std::array<TRect, 9> SlotRects{};      // [1..8]
  std::array<TRect, 9> SlotNameRects{};  // [1..8]

  TBasePlayer* TryOnFigure = nullptr;     // owned
  THuman* FigureCopy = nullptr;           // owned
  std::array<uint16_t, 7> TryOnItems{};   // worn positions [1..6]
  std::array<uint16_t, 13> TryOnParts{};  // part slots [1..12]

  std::array<int32_t, 7> SectionPictures{};               // [1..6]
  std::array<int32_t, kMaxBanners + 1> BannerPictures{};  // [1..BannerCount]
  uint8_t BannerCount = 0;
  uint8_t BannerIndex = 1;
  double BannerTime = 0;
  uint8_t HoveredSlot = 0;
  uint8_t TriedSlot = 0;
  uint8_t ForgeSelection = 0;
  int32_t ForgeCost = 0;
  bool ForgeRequestPending = false;
  bool GameRequestMark = false;

  void Show() override;
  void Hide() override;
  void ToggleVisible();

  // The offers the current page shows, by slot ([1..8], nullptr for an empty
  // slot): nine candidates walked in order, an offer without a price in the
  // section, an item or its valid mark passed over. The page drawing and the
  // slot buttons share it, so a button acts on the card above it.
  std::array<const TMallOffer*, 9> PageSlotOffers() const;
  // The slot's offer on the current page of the current section and tab;
  // nullptr for a slot without one.
  const TMallOffer* PageSlotEntry(int32_t slot) const;
  int32_t PageCount() const;
  void NextPage();
  void PreviousPage();
  void BuyClick(int32_t slot);

  // --- The forge section (shopping_forge.cpp) ----------------------------------------
  // The section is closed in this window (its button stays hidden); its
  // operations and the reply 75/6 work whenever they are called.
  static constexpr int32_t kForgeCells = 50;
  std::array<TWk_EquipImage*, kForgeCells + 1> ForgeCells{};  // [1..50], mirrors of the bag
  TWk_EquipImage* ForgeTargetCell = nullptr;
  // A chain member: it becomes the chain's next item for pills.
  bool ForgePillMode = false;
  std::string ForgeUpgradeText;
  void CreateForgeCells();
  void SyncForgeCells();
  void ForgeCellClick(int32_t slot);
  void ForgeCellRightClick(int32_t slot);
  void ForgeCancel();
  void ForgeConfirmClick();
  void SendForge();
  void ForgeDeclined() {}
  void ClearForgeSelection();
  void ForgeReply(std::string_view body);  // 75/6, from the minor on
  // The level line under the cost: the upgrade text, "+" and the level, or "0".
  std::string ForgeLevelText() const;

  // --- Drawing and mouse input (shopping_form_paint.cpp) -----------------------------
  void PaintTree(TFq_HInputDevice& Device) override;
  void Paint() override;
  void DrawGoodsPage();
  void DrawSavedPage();
  void DrawFrontUpperRow();
  void DrawFrontLowerRow();
  void DrawBanner();
  bool IntervalPassed(uint32_t ms, double& storedTick);
  uint8_t HoverSlotAt(int32_t x, int32_t y);
  bool DrawTryHint(uint8_t slot);
  void MainMouseUp();
  bool ClickToTry();
  void FrontPageClick(int32_t x, int32_t y);
  // The front cell's tip text, kept while the mouse rests on one cell.
  struct TFrontTip {
    const void* Table = nullptr;
    uint16_t Item = 0;
    bool Special = false;
    std::string Text;
  };
  TFrontTip FrontTip;

  // --- Sections, tabs and the bottom bar (shopping_form_sections.cpp) ----------------
  // Set by the server's 75/7 only.
  bool GameSectionOpen = false;
  void OpenTab(int32_t tab);
  void OpenGameSection();
  void OpenNormalSection();
  void OpenExchangeSection();
  void OpenGoldSection();
  void OpenForgeSection();
  void OpenSavedSection();
  void ReloadSavedSection();
  void SelectSection(uint8_t section);
  void SelectTab(int32_t tab);
  void ShowSectionControls();
  void GameSectionReply(std::string_view body);
  void StoreClick();
  void RefillClick();
  void ExitClick();
  void CloseWindow();
  void GiftClick(int32_t slot);

  // --- The game section's tiles (shopping_game_tiles.cpp) ---------------------------
  // Tile rectangles in window coordinates by picture number [1..11]; numbers
  // without a tile stay empty and never hit.
  std::array<TRect, 12> GameTileRects{};
  // "Icon_Game777_0" (the hover mark) to "Icon_Game777_11".
  std::array<int32_t, 12> GamePictures{};
  int32_t AttentionPicture = -1;  // "Icon_Attention_1"
  uint8_t HoveredTile = 0;        // 0 none
  void SetGameTileRects();
  void DrawGameTiles();
  // The tile under the frame point; the window's position is not taken into
  // account. In battle 0, the hovered tile kept.
  uint8_t GameTileAt(int32_t x, int32_t y);
  // 75/4 with the hovered tile's number; the request's builder turns it
  // into the game code.
  void GameTileClick();
  void PaintGameSection();

  // --- Try-on and the preview panel (shopping_preview.cpp) ---------------------------
  void TryOn(int32_t slot, uint16_t itemId);
  void SetTryOnPartner(int32_t npcId);
  void OpenMall();
  void ClearPreview();
  void ApplyTryOnBonus(uint16_t itemId);
  void SetFigurePose(uint8_t pose);
  void DrawPreviewPanel();

  // The player as the mall opened, for the preview panel: its combat figures
  // carry the window's own item bonus in place of the server's.
  struct TPreviewSnapshot {
    std::string Name;
    uint8_t Level = 0;
    uint8_t Job = 0;
    uint8_t ArmyRank = 0;
    uint8_t ExpCurve = 0;
    uint8_t Element = 0;
    int32_t Hp = 0;
    int32_t MaxHp = 0;
    int32_t Sp = 0;
    int32_t MaxSp = 0;
    uint32_t Exp = 0;
    int32_t Atk = 0;
    int32_t Def = 0;
    int32_t Matk = 0;
    int32_t Mdef = 0;
    int32_t Spd = 0;
  };
  TPreviewSnapshot Snapshot;
  // What the tried items change, by bonus attribute in the order of
  // kPreviewBonusAttributes (shopping_preview.h).
  std::array<int32_t, 7> TryOnDiffs{};
  uint8_t FigurePose = 0;  // 0, 1 or 2

 private:
  void HideSubWindows();
};

extern TKz_ShoppingForm* ShoppingForm;

// The mall button of the main button bar and its key.
void MallButtonClick();

// The window: the mall's mouse-up while visible and under the mouse, and
// whether it holds the input (presses to the router, no walking by keys).
bool MallHoldsInput();
void MallMainMouseUp();

void RegisterWindowClasses_shoppingForm(registration::WindowRegistry& Factories);
void RegisterShoppingFormReset(registration::StepRegistry& WindowReset);

namespace net {
class Dispatcher;
class Composer;
}  // namespace net
// The forge's request 75/3 and its reply 75/6.
void RegisterMallForgeMessages(net::Dispatcher& handlers, net::Composer& builders);
