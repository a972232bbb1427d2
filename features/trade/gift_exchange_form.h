#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "features/trade/gift_table.h"
#include "gui/forms/form.h"

class TFq_FixedButton;
class TWk_ItemImage;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The gift exchange window: a gift card of the inventory is exchanged for one
// gift of its list, four gifts a page. The lists come from the server and are
// kept in the exchange table; a card's window opens at once only after the
// server confirmed its entry in this session, otherwise the server is asked
// first (23/190 sub-command 1) and opens it with 23/108 sub-kind 4.
class TGiftExchangeCardForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 447;
  static constexpr int32_t kHeight = 293;
  static constexpr int32_t kGiftsPerPage = 4;
  static constexpr uint8_t kIconSourceKind = 56;

  // Loads the exchange table.
  TGiftExchangeCardForm();

  TGiftTable GiftTable;
  GiftItemData CurrentCard;
  uint8_t CardSlot = 0;  // 1..50, 0 none
  int32_t Page = 1;
  int32_t Choice = 0;  // 1..n, 0 none
  std::string GiftRequest;
  std::array<TWk_ItemImage*, kGiftsPerPage + 1> GiftIcons{};       // 1..4
  std::array<TFq_FixedButton*, kGiftsPerPage + 1> ChoiceChecks{};  // 1..4
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* ExchangeButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;

  // The cards the revision list found missing or out of date, as a body of
  // a 16-bit count and the 16-bit card ids. The message that asks the server
  // for them is not known: the list is kept and logged, and handed to this
  // hook when one is set; neutral: nothing.
  std::string CardListRequest;
  std::function<void(const std::string& Body)> SendCardList;

  // The inventory's double click on a card (FromServer false) and the
  // server's go-ahead (true).
  void OpenForItem(int32_t Slot, bool FromServer);
  void Reset();
  void Show() override;
  void ShowPage();
  void NextPage();
  void PrevPage();
  // The check of row I (1..4).
  void ChooseGift(int32_t I);
  void ConfirmClick();
  void Exchange();
  // Pages of the current card's gifts; 1 for a card without gifts.
  int32_t PageTotal() const;
  // Hides instead while in battle or once the card left its slot.
  void PaintTree(TFq_HInputDevice& Device) override;

  // Reply 23/108, from the minor on.
  void RevGiftCard(std::string_view Payload);

 private:
  void SetGiftIcon(int32_t Row, const TGiftChoice& Gift);
  bool CardStillHeld() const;
  void DrawTexts();
  void CheckRevisions(std::string_view Payload);
  void UpdateTable(std::string_view Payload);
  void TellResult(std::string_view Payload);
};

extern TGiftExchangeCardForm* GiftExchangeCardForm;

// The gift texts, Big5.
namespace gift_texts {
inline constexpr std::string_view kNoCard = "\xA7I\xB4\xAB\xA5\x64\xBC\xC6\xB6q\xA4\xA3\xA8\xAC";
inline constexpr std::string_view kNoSpace =
    "\xA8\xAD\xA4W\xC4\xE6\xA6\xEC\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC\r"
    "\xA9|\xBB\xDD\xAA\xAB\xAB~\xC4\xE6\xA6\xEC";
inline constexpr std::string_view kCells = "\xAE\xE6";
inline constexpr std::string_view kNotTransferable = "\xA4\xA3\xA5i\xC2\xE0\xC5\xFD";
inline constexpr std::string_view kExchange = "\xA7I\xB4\xAB [#R";
inline constexpr std::string_view kSure = "\xBDT\xA9w\xB6\xDC? ";
}  // namespace gift_texts

// Request 23/190 (the window's GiftRequest) and reply 23/108.
void RegisterGiftCardMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_giftCard(registration::WindowRegistry& Factories);
