#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/form.h"

class TEnterDupMsgForm;
class TCreateDupSelectList;
class TFq_FixedButton;
class TFq_Memo;

namespace registration {
class WindowRegistry;
class StepRegistry;
}  // namespace registration

// The instance creation window: the instances the player may open a room
// for, ten a page by level, and the note prompt that sends the room (85/3).
class TCreateDupMisForm : public TFq_Form {
 public:
  static constexpr int32_t kRowsPerPage = 10;
  enum TPageButton : uint8_t { kInfoButton, kMembersButton, kQueueButton, kCreateButton };

  TCreateDupMisForm();
  ~TCreateDupMisForm() override;

  int32_t SelectedRow = -1;  // a row of the shown list
  bool ListsBuilt = false;   // cleared by 85/20: the next Show rebuilds
  // The body of 85/3 after the minor: scene id, note length, note.
  std::string RequestText;
  int32_t Page = 1;
  int32_t PageCount = 1;
  // Element k for row k (1-based) of the full list: the player completed it.
  std::vector<bool> DoneMarks;

  TCreateDupSelectList* ShownList = nullptr;  // the page; its rows are selected
  TCreateDupSelectList* FullList = nullptr;   // every listed instance, never shown
  // The full list's row (0-based) of each row of the shown list.
  std::vector<int32_t> ShownRowSource;

  std::array<TFq_FixedButton*, 4> PageButtons{};  // by TPageButton
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* MissionTab = nullptr;
  TFq_FixedButton* InfoTab = nullptr;
  TFq_FixedButton* InstanceTab = nullptr;

  int32_t NumPicture = -1;       // "Num_MainInfo"
  int32_t StartDupPicture = -1;  // "Icon_StartDupNum"
  int32_t CheckPicture = -1;     // "Icon_Check"

  void Show() override;
  void Hide() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  // The world entry's reset.
  void ResetSelection();
  void Close();

  void BuildInstanceList();
  void ComputeDoneMarks();
  // Page n (1-based) of the full list into the shown list.
  void ShowPage(int32_t n);
  void PrevPage();
  void NextPage();
  void SelectRow(int32_t Row);
  // The row the details are drawn for: the selection, else the row under
  // the mouse; -1 for none.
  int32_t DetailRow();
  void LayoutPageButtons(bool InRoom);

  void OpenPrompt();
  void PlacePrompt();
  // The prompt's OK: checks the note and sends the room.
  void SendCreate();

  void SwitchToInstanceWindow(int32_t Tag);
  void ShowMissionTab();
  void ShowInfoTab();

 private:
  bool PromptVisible() const;
  // The stage window at this window's place.
  void HandToStageForm();
};

// The note prompt of the creation window.
class TEnterDupMsgForm : public TFq_Form {
 public:
  static constexpr int32_t kNoteLimit = 28;  // bytes

  TEnterDupMsgForm();
  ~TEnterDupMsgForm() override;

  TFq_Memo* Memo = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CloseCross = nullptr;

  void Show() override;
  void Confirm();
  // Hides and empties the note.
  void Close();
};

extern TCreateDupMisForm* CreateDupMisForm;
extern TEnterDupMsgForm* EnterDupMsgForm;

// The three windows of room creation and details.
void RegisterWindowClasses_dupCreate(registration::WindowRegistry& Factories);
// The world entry clears the creation window's selection.
void RegisterCreateDupMisEntry(registration::StepRegistry& Entry);
