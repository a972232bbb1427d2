#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/ui/battle_skill_form.h"
#include "gui/forms/fixed_form.h"
#include "gui/lists/img_list_item.h"

namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}
class TFq_DragItem;
class TFq_FixedButton;
class TFq_ScrollButton;

// The upper list of the memory page: the remembered skills of the shown
// character. Hot-key slots dropped on it become remembered skills too.
class TMemSkillList : public TGy_ImgListItem {
 public:
  explicit TMemSkillList(TFq_GrBasic* Parent = nullptr) : TGy_ImgListItem(Parent) {
    ClassTag = "TMemSkillList";
  }
};

// The skill record window: the memory page of the skill window. For the
// player or one partner at a time it lists the skills that may be
// remembered (lower list) and the remembered ones (upper list). The player's
// five are kept by the server (requests 5/18, reply 5/11); the partners' in
// "user\<player id>NpcSkillMem.Dat", ten 14-byte entries, one per pet slot.
// Its request text is the body of 5/18 after the two codes; other senders
// put their status byte there first (4 the auto-mode windows, 5 the battle
// bar's auto button, 6 or 7 automatic play).
class TGy_SkillRecordForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 287;
  static constexpr int32_t kHeight = 483;
  static constexpr size_t kEntryBytes = 14;
  static constexpr size_t kFileBytes = 140;
  // A repeated clear of one (line, skill) waits this long for its reply.
  static constexpr uint32_t kClearRetryMs = 1000;

  TGy_SkillRecordForm();
  ~TGy_SkillRecordForm() override;

  // One text for the program, held before the window is built.
  static inline std::string RequestText;

  uint8_t ShownRow = 0;                 // 0 the player, n the pet at list place n
  int32_t Page = 1;                     // 6 once the memory page was opened
  std::array<uint32_t, 5> PetMemory{};  // the current pet's entry's skills

  // The player's remembered skills (slot 1 at index 0) and the partner
  // entries (pet slot i at index i - 1) are the battle picker's one table.
  static std::array<uint32_t, 5>& PlayerMemory() { return SavedSkillShortcuts().Player; }
  static std::array<TPartnerShortcuts, 10>& MemoryEntries() { return SavedSkillShortcuts().Rows; }

  // The lower list's line table (entries 1..LineCount: skill, level).
  std::array<std::pair<uint16_t, uint8_t>, 501> Lines{};
  uint8_t LineCount = 0;

  TFq_FixedButton* FCloseButton = nullptr;
  TFq_FixedButton* FEscButton = nullptr;
  TFq_FixedButton* FPrevButton = nullptr;
  TFq_FixedButton* FNextButton = nullptr;
  TFq_FixedButton* FTreeButton = nullptr;
  std::array<TFq_FixedButton*, 6> FTabs{};  // 1..4 the skill pages, 5 the memory page
  TMemSkillList* FMemoryList = nullptr;
  TGy_ImgListItem* FSkillList = nullptr;
  TFq_ScrollButton* FScrollBar = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void OpenMemoryPage();
  void OpenSkillPage(int32_t N);
  void PrevNextClick(int32_t Tag);
  void TreeClick();
  void PressTab(int32_t N);
  void ApplyPagePicture();

  void BuildSkillList();
  void AddRecordLine(uint16_t SkillId, uint8_t Level, bool ToMemoryList, int32_t Index);
  void AddSkillLine(uint16_t SkillId, uint8_t Level);
  void AddItemSkill(uint8_t Slot, int32_t ItemId);
  void AddEquipmentSkills(uint8_t Row);
  void RefreshPlayerMemory();
  void RefreshPartnerMemory();

  void SetShortcut(uint8_t Index, uint32_t SkillId);
  void SetPartnerShortcut(int32_t NpcId, int32_t SkillId, uint8_t Index);
  // The right-button press on the memory list (its line under the mouse).
  void RemoveShortcut(int32_t Tag);
  void RemoveShortcutAt(int32_t Line);
  void SkillListLeftDown();
  void MemoryListLeftDown();
  // The drop of a line dragged out of either list. Line is the line of
  // Target under the mouse (-1 none); the default asks the target list.
  void DropSkill(TFq_DragItem& Drag, TFq_GrBasic* Target, int32_t Line = -2);
  // A hot-key slot's skill dropped on Target: remembered at the memory
  // list's line under the mouse, or after its lines while fewer than five;
  // false when Target is not the memory list.
  bool DropHotKeySkill(TFq_GrBasic* Target, uint16_t SkillId, int32_t Line = -2);

  // 5/11 sub-code 1: the player's five remembered skills.
  void RevSkillList(std::string_view Payload);

  void LoadSkillMemory();
  void SaveSkillMemory();
  void SyncSkillMemory();
  void CleanPartnerMemory();
  void RefreshLines();
  uint16_t EnergySkillOf(int32_t FighterSlot);

  // The memory file's name: "user\" + the player id in decimal + "NpcSkillMem.Dat".
  static std::string MemoryFileName();
  // Whether the once-per-run partner cleaning has run; tests put it back.
  static inline bool PartnerMemoryCleaned = false;

 private:
  std::string CaptionOf(uint16_t SkillId, uint16_t Record, bool SkillLine) const;
  void BattleRefresh();
  void SendSkillRecordRequest(std::string Text);
  uint8_t ShownPetSlot() const;
  void DrawHoveredTip();

  // Clears of remembered player skills already asked for, and when.
  std::vector<std::pair<std::pair<uint8_t, uint32_t>, uint32_t>> sentClears_;
};

extern TGy_SkillRecordForm* SkillRecordForm;

// Sets the status byte as the whole request text and sends 5/18.
void SendSkillRecordState(uint8_t Code);
// 5/18: [5][18] then the request text (sub-codes 1 set, 2 clear, 3 swap of
// the memory page; 4 to 7 the status bytes above).
void RegisterSkillRecordRequests(net::Composer& Builders);
// 5/11: sub-code 1 the player's remembered skills, 2 the result of a change.
void RegisterSkillRecordReplies(net::Dispatcher& Handlers);
void RegisterWindowClasses_skillRecord(registration::WindowRegistry& Factories);

// The skill window's partner tab: the memory page takes the skill window's
// place and shown row, opens and shows.
void OpenSkillMemoryPage(int32_t Left, int32_t Top, uint8_t ShownRow);

// The memory page's tabs 1 to 4: the skill window moves to (Left, Top),
// shows the row and opens page n.
void OpenSkillWindowPage(int32_t N, int32_t Left, int32_t Top, uint8_t ShownRow);
// The skill tree view shows in view mode (the skill window's and the memory
// page's Tree buttons).
void ShowSkillTreeView();
