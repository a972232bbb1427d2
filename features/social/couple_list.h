#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class THuman;
class TFq_Editor;
class TFq_FixedButton;
class TFq_Memo;
class TFq_ScrollButton;
class TFq_SelectText;
class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The wedding's couples, one a line; a line opens the cash gift for them.
class TFq_CoupleList : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 290;
  static constexpr int32_t kHeight = 368;

  TFq_CoupleList();
  ~TFq_CoupleList() override;

  int32_t SelectCouplePicture = -1;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* RefreshButton = nullptr;
  TFq_panel* ListPanel = nullptr;
  TFq_SelectText* NameList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  // (groom id, bride id) of line i.
  std::vector<std::pair<uint32_t, uint32_t>> Couples;

  void Refresh();
  void ClearList();
  // A couple's line: the names shown and the pair behind it.
  void AddCouple(const std::string& Line, uint32_t GroomId, uint32_t BrideId);
  void LineClick(int32_t Line);

  void Show() override;
  void Hide() override;
  void Paint() override;
};

// Gold for the groom and the bride of a couple.
class TFq_CashGiftForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 250;

  TFq_CashGiftForm();
  ~TFq_CashGiftForm() override;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  TFq_Editor* Amounts[2] = {nullptr, nullptr};  // groom, bride
  uint32_t GroomId = 0;
  uint32_t BrideId = 0;
  // The receiver's id and the amount of the gift asked for last.
  std::string GiftBody;
  std::string GroomName;
  std::string BrideName;

  void Open(uint32_t AGroomId, uint32_t ABrideId);
  void OkClick();
  void CancelClick();
  void Paint() override;
};

// A card-sized invitation: a text, the invitation picture and a figure.
class TFq_Invatation : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 300;
  static constexpr int32_t kHeight = 315;

  TFq_Invatation();
  ~TFq_Invatation() override;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  int32_t InvitationPicture = -1;
  TFq_Memo* Memo = nullptr;
  std::string CardText;
  uint8_t TextStyle = 0;
  std::unique_ptr<THuman> Figure;

  void SetColor(uint32_t AColor) override;
  void Paint() override;
};

extern TFq_CoupleList* CoupleList;
extern TFq_CashGiftForm* CashGiftForm;
extern TFq_Invatation* Invatation;
// The windows; made on first use where the loading has not made them.
TFq_CoupleList& CoupleListForm();
TFq_CashGiftForm& CashGift();

// An amount typed in a gift editor: empty is 0; anything that is not a
// 32-bit number is none.
std::optional<int32_t> GiftAmount(std::string_view Text);

void RegisterWindowClasses_coupleList(registration::WindowRegistry& Factories);
