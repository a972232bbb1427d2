#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/form.h"

class TForm5;
class TFq_Button;
class TFq_Editor;
class TGmCheckBox;
class TGmMemoView;

// The server monitor drawn as a window of the game screen: its three pages
// as tabs over the monitor's model (Form5), which keeps every value. No
// part of the game shows it; the developer console's "show TForm5" does.
class TMonitorWindow : public TFq_Form {
 public:
  explicit TMonitorWindow(TForm5& Monitor);
  ~TMonitorWindow() override;

  static constexpr int32_t kServerPage = 0, kPlayersPage = 1, kSupportPage = 2;

  TForm5& Model;
  int32_t Page = kPlayersPage;
  std::array<TFq_Button*, 3> Tabs{};
  std::array<TFq_Button*, 3> SlotTabs{};
  TFq_Editor* Edit1 = nullptr;
  TFq_Editor* Edit2 = nullptr;
  TFq_Editor* Edit3 = nullptr;
  TFq_Editor* Edit4 = nullptr;
  TGmMemoView* Memo1 = nullptr;
  TGmMemoView* Memo2 = nullptr;
  TGmMemoView* Memo5 = nullptr;
  TGmMemoView* Memo8 = nullptr;
  TGmMemoView* ProtocolMemo = nullptr;  // the current slot's
  TGmMemoView* ChatMemo = nullptr;
  TFq_Button* CloseButton = nullptr;
  // Buttons by their captions' order on each page.
  std::vector<TFq_Button*> ServerButtons, PlayerButtons, SupportButtons;

  void Paint() override;
  void Hide() override;
  void SelectPage(int32_t Index);

 private:
  struct Binding {
    TFq_Editor* Editor;
    std::string* Value;
    std::string Synced;
  };
  struct Label {
    int32_t Page, X, Y;
    std::string Text;
  };
  TFq_Button* AddButton(int32_t OnPage, const std::string& Caption, int32_t X, int32_t Y, int32_t W,
                        TFq_GrBasic::Hook Action);
  TFq_Editor* AddEditor(int32_t OnPage, int32_t X, int32_t Y, int32_t W, std::string* Value);
  void Sync();

  std::array<std::vector<TFq_GrBasic*>, 3> PageControls_;
  std::vector<Binding> Bound_;
  std::vector<Label> Labels_;
};

extern TMonitorWindow* MonitorWindow;

// Shows the monitor's drawn window, making it the first time (nothing
// without the screen's window manager or the monitor).
void ShowMonitorWindow();
