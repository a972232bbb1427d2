#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/forms/fixed_form.h"
#include "platform/rect.h"

class TFq_FixedButton;
class TFightHum;
class TGy_ImgListItem;

// The five shortcut skills kept for one partner (or for the pet of a pet
// row): skill ids, position 1 first, 0 empty.
struct TPartnerShortcuts {
  uint32_t PartnerId = 0;  // the partner's NPC id; 0 a free block
  uint32_t Spare = 0;
  std::array<uint32_t, 5> Skills{};
  bool operator==(const TPartnerShortcuts&) const = default;
};

// The saved shortcut table the picker copies from and saves into: the
// player's five (as the server last sent them) and one entry per pet slot
// 1..10 (index 0 is slot 1). The skill record window keeps it as its
// remembered skills and reads and writes the partner entries' file.
struct TSavedSkillShortcuts {
  std::array<uint32_t, 5> Player{};
  std::array<TPartnerShortcuts, 10> Rows{};
  // The player whose file the rows were last read for (0: none); the rows
  // are written only into that player's file.
  uint32_t RowsOwner = 0;
};
TSavedSkillShortcuts& SavedSkillShortcuts();

// What the picker reaches of the skill record window, which keeps the
// table's file; each slot does nothing while empty. Filled in
// app/links_battle.cpp.
struct TBattleSkillFormLinks {
  // The partner entries are read again from their file before a copy.
  std::function<void()> SyncSkillMemory;
  // A pet's or partner's entry was written: the file is saved and read
  // again, and the record window's list rebuilt.
  std::function<void()> StoreSkillMemory;
};
TBattleSkillFormLinks& BattleSkillFormLinks();

// The battle skill picker: the commanded fighter's five shortcut skills
// above and every skill it can pick now below (filtered by four tabs), with
// costs, levels, greyed and forbidden lines and a tip. A pick runs the seal
// and passive checks and hands the skill to the field; the picker also
// keeps the shortcuts of the player, the current pet and up to ten
// partners, and tells the automatic battle which skill is at a position.
class TGy_BattleSkillForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 238;
  static constexpr int32_t kHeight = 441;
  static constexpr uint16_t kBasicAttack = 10001;
  static constexpr uint16_t kCatch = 10008;
  static constexpr uint16_t kItemUse = 60021;
  static constexpr uint16_t kCommandSkill = 65535;
  static constexpr uint16_t kOwnerSkill = 21087;

  TGy_BattleSkillForm();
  ~TGy_BattleSkillForm() override;

  TFq_FixedButton* FPrevButton = nullptr;
  TFq_FixedButton* FNextButton = nullptr;
  TFq_FixedButton* FCloseButton = nullptr;
  TFq_FixedButton* FCloseSmallButton = nullptr;
  TGy_ImgListItem* FShortcutList = nullptr;
  TGy_ImgListItem* FSkillList = nullptr;
  int32_t FForbidPicture = -1;
  std::array<uint32_t, 6> FPlayerShortcuts{};             // 1..5
  std::array<uint32_t, 6> FPetShortcuts{};                // 1..5
  std::array<TPartnerShortcuts, 11> FPartnerShortcuts{};  // 1..10
  uint16_t FPlayerTop = 0;
  uint16_t FPetTop = 0;
  std::array<TFq_FixedButton*, 5> FTabs{};  // 1..4
  uint8_t FSelectedTab = 1;
  // The kind of the action last prepared for the player (category 1) and
  // for a pet or partner (2, 3).
  uint8_t PlayerActionKind = 0;
  uint8_t PetActionKind = 0;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;

  void ClearLists();
  void LoadSkillShortcuts();
  // The saved shortcuts of fighters of a kind (1 player, 4 pet, 24 partner).
  void LoadShortcutsOfKind(uint8_t Kind);
  void FillSkillList();
  void FillCategoryList(uint8_t Category);
  void ShowPlayerShortcuts();
  void ShowPetShortcuts();
  void ShowPartnerShortcuts(uint32_t PartnerId);
  void ShowCloneShortcuts(int32_t FighterSlot);
  // The shortcut list of the commanded fighter's kind.
  void ShowCommandedShortcuts();
  // The block 1..10 of the partner, else the first free one (which takes
  // the id); 0 when all ten hold other partners: no block is given up, so
  // no partner's saved shortcuts are lost.
  uint8_t PartnerBlockOf(uint32_t PartnerId);
  void ClearPartnerBlock(uint32_t PartnerId);
  uint16_t PartnerShortcut(uint32_t PartnerId, int32_t Position);
  // A skill action of the fighter was prepared: the skill moves to the
  // front of its shortcuts.
  void RecordSkillUse(uint16_t SkillId, int32_t FighterSlot);
  // The skill at shortcut position 1..5 of a fighter of kind 1 (player), 4
  // (pet) or 24 (partner, by its NPC id); 10001 otherwise.
  uint16_t GetShortcut(uint8_t Kind, uint32_t FighterId, int32_t Position);
  void SavePartnerShortcuts(uint32_t FighterId);
  // The field prepared an action of this kind for category 1 (player) or
  // 2, 3 (pet, partner).
  void SetPickedActionKind(uint8_t Category, uint8_t Kind);

  // --- Controls ------------------------------------------------------------------
  void AllSkillsTabClick();
  void CategoryTabClick(uint8_t Category);
  void PageClick(bool Next);
  void SkillListClick(int32_t Line);
  void ShortcutListClick(int32_t Line);

  // The main text of a line: name and cost in 21 characters.
  std::string SkillLineText(uint16_t SkillId) const;
  // The tip of a line's skill (empty for none), its characters per line
  // and line step.
  std::string TipText(uint16_t SkillId, bool FromSkillList, int32_t& CharsPerLine,
                      int32_t& LineStep) const;
  // Where the tip of a hovered row of a list goes.
  TPoint TipPlace(const TGy_ImgListItem& List, int32_t Row) const;

 private:
  void SelectTab(uint8_t Tab);
  void AddSkillLine(TGy_ImgListItem& List, uint16_t SkillId, uint8_t Level);
  void AddItemSkills(TFightHum& F);
  bool SkillHiddenFor(const TFightHum& F, uint16_t SkillId) const;
  void ListInnateSkills(uint32_t NpcId, uint8_t Row, const TFightHum& F);
  void ShowRowShortcuts(const std::array<uint32_t, 5>& Skills, uint32_t NpcId, uint8_t Row,
                        bool StopAtEmpty);
  bool MoveToFront(std::array<uint32_t, 5>& Skills, uint32_t SkillId) const;
  void PickLine(uint16_t Id, bool FromSkillList);
  void UpdateLineIcons();
  void DrawTip();
};

extern TGy_BattleSkillForm* BattleSkillForm;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration
void RegisterWindowClasses_battleSkillPicker(registration::WindowRegistry& Factories);
// The world entry empties the picker's lists and forgets the partner
// entries of the character before.
void RegisterBattleSkillListsEntry(registration::StepRegistry& Entry);
