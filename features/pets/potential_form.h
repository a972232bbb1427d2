#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/forms/form.h"

class TComImage;
class TFollowNpc;
class TFq_FixedButton;
class TGy_ImgListItem;
class TGy_MiniPetInfo;
class THuman;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The partner potential window: the player and the listed partners, five
// rows a page, the six potential tools with their counts, a ring of ten
// marks with flames for the chosen character's level and its five stats
// without the potential bonus. A try spends one tool (23/131); the server's
// answer (23/238) moves the ring with a sound or "Potential failure".
class TPotentialForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 268;
  static constexpr int32_t kHeight = 532;
  static constexpr uint8_t kMaxLevel = 10;
  // The tools by kind 1..6.
  static constexpr std::array<uint16_t, 7> kToolItems{0, 34214, 34213, 34342, 34346, 34426, 34472};
  // The ring's marks 1..10, relative to the window.
  static constexpr std::array<int32_t, 11> kMarkX{0,   185, 213, 226, 213, 185,
                                                  143, 114, 102, 114, 143};
  static constexpr std::array<int32_t, 11> kMarkY{0,   292, 318, 353, 388, 414,
                                                  414, 389, 353, 318, 292};

  TPotentialForm();
  ~TPotentialForm() override;

  int32_t CurrentPage = 1;
  int32_t PageCount = 1;
  uint8_t SelectedRow = 0;  // 0 the player, 1..10 a partner row
  uint8_t ToolKind = 0;     // 1..6; 0 none
  uint8_t ToolSlot = 0;     // the bag slot of the pending try
  uint8_t DisplayedLevel = 0;
  std::array<int32_t, 5> StatValues{};  // STR, CON, INT, WIS, AGI without the bonus
  std::array<uint8_t, 11> Flames{};     // 1..10: the flame counters 0..11
  int32_t FigureOffset = 0;
  std::array<uint32_t, 11> RowNpcIds{};  // 1..10
  std::string RequestBody;               // the pending 23/131 body; empty between tries
  bool ChosenByIcon = false;
  bool CycleWrapped = false;
  bool Registered = false;

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* LeaveButton = nullptr;
  TFq_FixedButton* StrengthenButton = nullptr;
  TFq_FixedButton* UsePointButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  std::array<TGy_MiniPetInfo*, 11> Rows{};  // 0 the player, 1..10
  TGy_ImgListItem* RowList = nullptr;
  std::array<TComImage*, 7> ToolIcons{};  // by tool kind 1..6
  std::unique_ptr<THuman> Figure;
  std::unique_ptr<THuman> Portrait;  // the player's face on row 0

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void ResetState();
  // Kind 1..6 chooses that tool; any other kind chooses none.
  void OpenWithTool(uint8_t Kind);
  // The status window's opening: the window shown on the row of the player
  // (0) or of the partner in slot 1..10, that row selected.
  void ShowFor(uint8_t PetSlot);
  // The listed row of the partner with this NPC id, 0 when none.
  int32_t RowOfPartner(uint32_t NpcId);
  void RefreshList();
  void SelectRow(int32_t Line);
  void PrevPageClick();
  void NextPageClick();
  void ToolIconClick(uint8_t Kind);
  void StrengthenClick();
  void SendStrengthen();
  void CancelConfirm();
  void UsePointClick();
  void OnPotentialResult(std::string_view Payload);

  // The partner slot a row remembers; 0 none.
  uint8_t RowSlot(int32_t Row) const;
  // The counted pieces of a tool kind this frame (at most 999).
  int32_t ToolCount(uint8_t Kind) const;

 private:
  // The first usable bag slot holding the item, 0 when none.
  uint8_t UsableSlotOf(uint16_t ItemId) const;
  // The target of the selected row: 0 the player, else its partner slot;
  // false when the row holds none.
  bool SelectedTarget(uint8_t& Target) const;
  // Draws name, level and potential of one row.
  void DrawRowTexts(const TGy_MiniPetInfo& Row, const std::string& Name, int32_t Level,
                    int32_t Potential);
  void DrawRing(int32_t X, int32_t Y);
  void CountTools();

  std::array<uint8_t, 11> rowSlots_{};
  std::array<int32_t, 7> toolCounts_{};
  int32_t markPicture_ = -1, bigFlame_ = -1, smallFlame_ = -1, iconFrame_ = -1;
};

extern TPotentialForm* PotentialForm;

void RegisterWindowClasses_potential(registration::WindowRegistry& Factories);
// The try (23/131, the window's pending body) and its answer (23/238).
void RegisterPotentialMessages(net::Dispatcher& Handlers, net::Composer& Builders);
