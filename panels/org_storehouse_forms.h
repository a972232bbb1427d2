#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"
#include "items/item_grid_form.h"

class TFq_Editor;
class TFq_FixedButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}  // namespace registration

// The army rank titles 0..11 (0 none).
extern const std::array<const char*, 12> ArmyRankTitles;

// The guild storehouse: the member marks materials in the bag, sees what
// each of the storehouse's three material groups would gain, and deposits
// the marked items (39/63). A marked slot carries busy kind 32 on the status
// window's icon, so other item features leave it alone.
class TLy_OrgStoreHouseForm : public TGy_ItemGridForm {
 public:
  static constexpr int32_t kWidth = 414;
  static constexpr int32_t kHeight = 467;
  static constexpr uint8_t kStoreBusy = 32;

  TLy_OrgStoreHouseForm();
  ~TLy_OrgStoreHouseForm() override;

  TFq_FixedButton* DepositButton = nullptr;
  std::array<TFq_Editor*, 4> StockEditors{};  // 1..3
  std::array<TFq_Editor*, 4> GainEditors{};   // 1..3: gains of groups C, A, B
  std::array<uint8_t, kSlots + 1> DepositMarks{};
  // 32-bit sums: 50 full stacks of a costly material pass 65,535.
  uint32_t GroupGainA = 0, GroupGainB = 0, GroupGainC = 0, GainTotal = 0;
  std::string RequestBody;  // the 39/63 body after its minor

  void Show() override;
  void Hide() override;
  void Paint() override;
  void MarkItem(int32_t Slot);
  void UnmarkItem(int32_t Slot);
  void DepositClick();
  void RefreshTotals();

  // Replies (payload from the major on).
  static void RecvStock(std::string_view Payload);
  static void RecvDepositDone(std::string_view Payload);
  static void RecvNotice(std::string_view Payload);

 private:
  void ReleaseMarks();
};

// A guild member's contribution card: name, army rank and four figures,
// reread from the member table on every paint.
class TContributiveInfoForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 223;
  static constexpr int32_t kHeight = 214;

  TContributiveInfoForm();
  ~TContributiveInfoForm() override;

  uint8_t MemberIndex = 0;  // 1..100 in the member table; 0 none
  std::string MemberName;
  uint8_t Rank = 0;
  TFq_FixedButton* CloseButton = nullptr;
  std::array<TFq_Editor*, 5> ValueEditors{};  // 1..4
  std::array<int32_t, 12> RankIcons{};        // 1..11, picture indexes

  // Shows the card of member Slot.
  void ShowMember(int32_t Slot);
  void RefreshValues();
  void Paint() override;
};

extern TLy_OrgStoreHouseForm* OrgStoreHouseForm;
extern TContributiveInfoForm* ContributiveInfoForm;

void RegisterOrgStoreHouseWindows(registration::WindowRegistry& Factories);
// 39/63 out; 39/69, 39/70, 39/73 and 104/8 in.
void RegisterOrgStoreHouseMessages(net::Dispatcher& Handlers, net::Composer& Builders);
