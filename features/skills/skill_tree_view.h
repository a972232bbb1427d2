#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gui/components/panel.h"
#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

// One record of "data\SkMenuLine.dat" (16 bytes, little-endian, no header):
// a run of line pieces drawn on one page of one tab, with an optional arrow
// head.
struct TSkillMenuLine {
  int32_t Kind = 0;  // 0 no line; 1..10 the picture drawn
  uint8_t Count = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Page = 0;
  uint8_t Tab = 0;
  uint8_t Head = 0;  // 0 none; 1 in view mode; 2 in forget mode
  bool operator==(const TSkillMenuLine&) const = default;
};

inline constexpr int32_t kSkillMenuLineSize = 16;
inline constexpr int32_t kSkillMenuLineSlots = 1000;
// Slots 1..1000 (kept on the heap, exactly that long, so that a slot past
// the last is caught by the checking builds).
using TSkillMenuLines = std::vector<TSkillMenuLine>;

// Empties the table to its 1000 slots and fills slots 1.. from the file's
// bytes (a kind-0 record leaves its slot
// empty, numbering still advances); stops after slot 1000. Answers the
// file's whole record count, which may exceed the slots read.
int32_t ParseSkillMenuLines(std::span<const uint8_t> Bytes, TSkillMenuLines& Lines);

// What the tree pages ask of the quest windows, which lie above them.
struct TSkillTreeLinks {
  // The mark word of the quest list entry of a quest id (first table, then
  // second); neutral: 0.
  std::function<uint16_t(uint16_t QuestId)> QuestMark;
  // The quest list still has unfinished requirements for the skill;
  // neutral: false.
  std::function<bool(uint16_t SkillId)> HasUnfinishedRequirements;
  // The skill source page shows where the skill of the record index comes
  // from, with the guide target (a route, 0 none) and whether to leave its
  // teleport out; neutral: nothing. It hides with the trees; neutral:
  // nothing.
  std::function<void(uint32_t SkillIndex, uint16_t GuideTarget, bool NoTeleport)> ShowSkillSource;
  std::function<void()> HideSkillSource;
  // The help button: hides the on-line tips when shown, else shows them at
  // the skills' tip; neutral: nothing.
  std::function<void()> ToggleTips;
};
TSkillTreeLinks& SkillTreeLinks();

// A skill icon of the player's tree pages (learned or base icon). Its Tag is
// the skill menu entry shown (0 none).
class TSkillTreeView : public TFq_panel {
 public:
  explicit TSkillTreeView(TFq_GrBasic* Parent = nullptr);
  uint8_t Level = 0;
  bool Confirmed = false;
  uint8_t PanelNo = 0;
  int32_t NamePicture = -1;
  int32_t NameOffset = 0;
  uint32_t TextColour = 0xFFFFFF;

  void Paint() override;
  void DblClick() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The mission lookup of a skill record index (0 does nothing).
  static void ShowSkillMission(uint32_t SkillIndex, bool RecordCompletion = true);
};

// The skill tree pages: tabs 1..5 of the player's trees, tab 6 hands over to
// the partner pages. In forget mode a click on a learned skill forgets
// grades with a forget card after two questions (94/8).
class TSkillTreeViewForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 557;
  static constexpr int32_t kHeight = 502;

  TSkillTreeViewForm();
  ~TSkillTreeViewForm() override;

  uint8_t Page = 1;
  uint8_t Tab = 1;
  bool ForgetMode = false;
  TSkillMenuLines Lines = TSkillMenuLines(kSkillMenuLineSlots + 1);
  int32_t LineCount = 0;
  std::array<TSkillTreeView*, 51> Learned{};
  std::array<TSkillTreeView*, 51> Base{};
  std::array<TFq_FixedButton*, 7> TabButtons{};
  std::array<TFq_panel*, 7> TabMarks{};
  TFq_FixedButton* PrevPageButton = nullptr;
  TFq_FixedButton* NextPageButton = nullptr;
  uint32_t PendingSkill = 0;
  uint32_t PendingPanel = 0;
  uint8_t PendingCard = 0;

  void Show() override;
  void Paint() override;
  void Close();
  void LoadMenuLines();
  void PageUp();
  void PageDown();
  void SelectTab(uint8_t N);
  void SelectPartnerTab();
  void BuildPage();
  void UpdateLevels();
  void ForgetSkill(uint32_t SkillIndex, uint32_t Panel);
  void ConfirmForgetLevel();
  void SendForget();
  void CancelForget() {}
  void ClearConfirmed();
  void ChooseBackground();
  // The opener's way in: forget mode set, then Show.
  void Open(bool Forget);

 private:
  bool Placed(int32_t Entry) const;
  void DrawLines();
  void DrawHead(const TSkillMenuLine& L, int32_t Piece);
  std::array<int32_t, 11> linePictures_{};
  std::array<int32_t, 11> forgetLinePictures_{};
  int32_t arrow1_ = -1, arrow2_ = -1, arrow3d_ = -1, arrow4d_ = -1;
};

extern TSkillTreeViewForm* SkillTreeViewForm;

// --- Shared by both tree pages ------------------------------------------------------

// The forget cards found in the bag by kind (1 item 34408, 2 34414, 3
// 34421): the first usable slot of each, 0 none.
std::array<uint8_t, 4> FindForgetCards();
// The card to use: kind 2, else 3, else 1; 0 none.
uint8_t PreferredForgetCard(const std::array<uint8_t, 4>& Cards);
// The EXP a forget removes at most: 1300 × (L + 10) less the card value,
// L the player's level of skill 14014.
int64_t ForgetAmount(uint16_t CardValue);
// The last record index the dependants scan reads.
uint32_t DependantScanEnd();
// The first question, "Want to forget-" and the name, cut to 35 bytes.
std::string ForgetQuestion(const std::string& Name);
std::string ForgetLevelQuestion(int32_t From, int32_t To);
// The player's tree background: the forget page, else water or fire by the
// player's element.
std::string PlayerTreeBackground(bool Forget);
// The question boxes: the first question, then the level question.
void AskForget(const std::string& Text, std::function<void()> OnOK);
void AskForgetLevel(const std::string& Text, std::function<void()> OnOK);

namespace registration {
class WindowRegistry;
}
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
void RegisterWindowClasses_skillTreeView(registration::WindowRegistry& Factories);
// 94/8 (player) and 94/9 (partner) requests, 15/34 reply.
void RegisterSkillTreeViewMessages(net::Dispatcher& Handlers, net::Composer& Builders);
