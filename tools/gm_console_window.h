#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/forms/form.h"
#include "tools/gm_form.h"

class TFq_Button;
class TFq_Editor;
class THv_ComboBox;
class TGy_TreeList;

// A grid of the console drawn as rows of three cells; a click on a row
// answers its index.
class TGmGridView : public TFq_Component {
 public:
  TGmGridView(TFq_GrBasic* Parent, const TGmForm::Grid* Rows, std::array<int32_t, 3> Widths);
  static constexpr int32_t kRowHeight = 16;
  const TGmForm::Grid* Rows;
  std::array<int32_t, 3> Widths;
  int32_t CurrentRow = -1;
  std::function<void(int32_t Row, bool Ctrl)> OnRowClick;
  // The first row shown: the newest rows stay in sight.
  int32_t TopRow() const;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
};

// A memo of the console: its newest lines that fit.
class TGmMemoView : public TFq_Component {
 public:
  TGmMemoView(TFq_GrBasic* Parent, const std::vector<std::string>* Lines);
  static constexpr int32_t kLineHeight = 14;
  const std::vector<std::string>* Lines;
  void Paint() override;
};

// A grid of the console that nothing fills: its columns and rows ruled; a
// click marks the row under it.
class TGmCellGrid : public TFq_Component {
 public:
  TGmCellGrid(TFq_GrBasic* Parent, std::vector<int32_t> Widths, int32_t Rows);
  static constexpr int32_t kRowHeight = 16;
  std::vector<int32_t> Widths;
  int32_t Rows;
  int32_t CurrentRow = -1;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
};

// A check box: a small square, ticked or not, and its caption.
class TGmCheckBox : public TFq_Component {
 public:
  TGmCheckBox(TFq_GrBasic* Parent, std::string Caption, int32_t X, int32_t Y, int32_t W);
  std::function<bool()> Checked;
  std::function<void(bool Checked)> OnToggle;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
};

// The GM console drawn as a window of the game screen: its pages as tabs,
// each page's controls over the console's model (GmForm), which keeps every
// value. Made when the console first shows; hidden with the model.
class TGmConsoleWindow : public TFq_Form {
 public:
  explicit TGmConsoleWindow(TGmForm& Console);
  ~TGmConsoleWindow() override;

  static constexpr int32_t kLeft = 20, kTop = 16, kWidth = 760, kHeight = 512;

  TGmForm& Model;
  std::array<TFq_Button*, TGmForm::kPages> Tabs{};
  int32_t RolePage = 0;    // the name lists' inner page: "角色1" or "角色2"
  int32_t CentrePage = 0;  // the GM centre's inner page

  // Live controls, by the console's names.
  TFq_Editor* IDEdit = nullptr;
  TFq_Editor* StrEdit = nullptr;
  TFq_Editor* GSIDEdit = nullptr;
  TFq_Button* Button62 = nullptr;
  TFq_Button* Button37 = nullptr;
  TFq_Button* Button53 = nullptr;
  TFq_Button* Button36 = nullptr;
  TFq_Button* Button55 = nullptr;
  std::array<TFq_Button*, 3> CentreTabs{};
  TGmGridView* StringGrid3 = nullptr;
  TGmGridView* StringGrid4 = nullptr;
  TGmGridView* StringGrid5 = nullptr;
  TFq_Editor* Edit4 = nullptr;
  TFq_Button* Button46 = nullptr;
  TFq_Button* Button47 = nullptr;
  TFq_Button* Button48 = nullptr;
  std::array<TFq_Editor*, TGmForm::kShoutLines> MsgEdits{};
  std::array<TFq_Editor*, TGmForm::kShoutLines> TimeEdits{};
  std::array<TFq_Button*, TGmForm::kShoutLines> StartButtons{};
  std::array<TFq_Button*, TGmForm::kShoutLines> StopButtons{};
  TFq_Button* Button59 = nullptr;
  std::array<TGmCheckBox*, TGmForm::kChannelBoxes> ChannelBoxes{};
  TGmCellGrid* StringGrid1 = nullptr;
  TGmCellGrid* StringGrid2 = nullptr;
  TGmMemoView* Memo2 = nullptr;
  TGmMemoView* Memo3 = nullptr;
  TGmMemoView* Memo4 = nullptr;
  TGmMemoView* Memo6 = nullptr;
  THv_ComboBox* ComboBox1 = nullptr;
  std::array<TGmCheckBox*, 2> RoleChoice{};  // the radio group "選擇角色"
  TGy_TreeList* TreeView1 = nullptr;

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void Hide() override;
  // Selects a page of the console (0..8) and shows only its controls.
  void SelectPage(int32_t Page);

 private:
  struct Label {
    int32_t Page, X, Y;
    std::string Text;
    int32_t Inner = -1;  // on the GM centre: the inner page it belongs to
  };
  struct Binding {
    TFq_Editor* Editor;
    std::string* Value;
    std::string Synced;  // the text both held at the last frame
  };
  TFq_Button* AddButton(int32_t Page, const std::string& Caption, int32_t X, int32_t Y, int32_t W,
                        TFq_GrBasic::Hook Action);
  TFq_Editor* AddEditor(int32_t Page, int32_t X, int32_t Y, int32_t W, std::string* Value);
  void AddLabel(int32_t Page, int32_t X, int32_t Y, std::string Text, int32_t Inner = -1);
  template <class T>
  T* OnPage(int32_t Page, T* Control) {
    PageControls_[size_t(Page)].push_back(Control);
    return Control;
  }
  void BuildFunctionPage();
  void BuildCentrePage();
  void BuildShoutPage();
  void BuildOtherPages();
  // Copies the model's values into the controls shown.
  void SyncFromModel();

  std::array<std::vector<TFq_GrBasic*>, TGmForm::kPages> PageControls_;
  std::vector<TFq_GrBasic*> RoleMemos_, CentrePanes_[3];
  std::vector<Binding> Bound_;
  std::vector<Label> Labels_;
  int32_t ShownPage_ = -1;
};

// The drawn console of GmForm, once it has shown.
extern TGmConsoleWindow* GmConsoleWindow;

// Shows the console's drawn window over the game screen, making it the first
// time (nothing without the screen's window manager).
void ShowGmConsoleWindow();
