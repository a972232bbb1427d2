#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "gui/forms/fixed_form.h"
#include "gui/lists/img_list_item.h"

class TFq_FixedButton;
class TFq_panel;
class TGy_MiniPetInfo;
class TFollowNpc;
namespace registration {
class WindowRegistry;
}  // namespace registration

// What the inn window reaches above it; an unset slot answers neutrally.
struct TInnFormLinks {
  // A house maid opened the window and is serving; neutral: false.
  std::function<bool()> MaidServing;
  // The maid's request (76/250) as the window closes; neutral: nothing.
  std::function<void()> SendMaidRequest;
};
TInnFormLinks& InnFormLinks();

// A check list whose click may be refused: MayTick answers for the line
// before its tick changes; a refused line is left unticked.
class TInnCheckList : public TGy_ImgListItem {
 public:
  explicit TInnCheckList(TFq_GrBasic* Parent) : TGy_ImgListItem(Parent) {}
  std::function<bool(int32_t Line)> MayTick;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
};

// The inn window: the partners the player carries on the right, those kept
// at the inn on the left; ticked lines of either side go to the other by
// the arrows (31/2 takes out, 31/3 stores, 31/4 swaps). The server opens it
// (31/7); its answer 31/12 clears the pending request and rebuilds the lists.
class TGy_InnForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 532;
  static constexpr int32_t kHeight = 496;
  static constexpr int32_t kRows = 10;

  TGy_InnForm();
  ~TGy_InnForm() override;

  TInnCheckList* InnList = nullptr;
  TInnCheckList* CarriedList = nullptr;
  std::array<TGy_MiniPetInfo*, kRows + 1> InnPanels{};  // 1..10
  std::array<TGy_MiniPetInfo*, kRows + 1> CarriedPanels{};
  std::array<TFq_panel*, kRows + 1> InnIcons{};
  std::array<TFq_panel*, kRows + 1> CarriedIcons{};
  TFq_FixedButton* StoreArrow = nullptr;
  TFq_FixedButton* TakeOutArrow = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;

  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void RefreshLists();
  // The n-th occupied inn place (n from 1, within the inn list's lines);
  // 0 when none.
  uint8_t InnPlaceOfLine(int32_t N) const;
  // A carried line's click: the refusal text of its partner, or none.
  bool CarriedListClicked(int32_t Line);
  void StoreClicked();
  void TakeOutClicked();

 private:
  bool Busy() const;
  // The request of the ticked partners, or "Not enough space" when a side lacks room.
  void SendWhenRoom(int32_t takes, int32_t stores);
  void Send(uint8_t Minor);
  // The carried partner of a line (0-based), null when none.
  TFollowNpc* CarriedPartner(int32_t Line, uint8_t& Slot) const;
  // A store refusal of the partner (riding, deposit, mercenary, bag item),
  // told in the timed box; false when it may be stored.
  bool RefusedToStore(const TFollowNpc& Partner, uint8_t Slot, bool Riding, bool Mercenary);
};

extern TGy_InnForm* InnWindow;

void RegisterWindowClasses_innForm(registration::WindowRegistry& Factories);
