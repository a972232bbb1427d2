#include "tools/monitor_window.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "text/chinese.h"
#include "tools/gm_console_window.h"
#include "tools/monitor_manager.h"
#include "tools/monitor_window_texts.h"

TMonitorWindow* MonitorWindow = nullptr;

namespace {

constexpr uint32_t kText = 0xFFFFFF;
constexpr uint32_t kMark = 0x00C0FF;
constexpr int32_t kTop = 44;

void Place(TFq_GrBasic& control, int32_t x, int32_t y, int32_t w, int32_t h) {
  control.SetPosition(x, y);
  control.SetSize(w, h);
}

}  // namespace

TMonitorWindow::TMonitorWindow(TForm5& Monitor) : Model(Monitor) {
  ClassTag = "TMonitorWindow";
  SetPicture("panel15", 20, 16, 760, 512, true, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  namespace t = monitortext;
  const std::array<const char*, 3> tabs{t::kTabServer, t::kTabPlayers, t::kTabSupport};
  for (int32_t p = 0; p < 3; ++p)
    Tabs[size_t(p)] =
        AddButton(-1, tabs[size_t(p)], 14 + p * 104, 14, 100, [this, p] { SelectPage(p); });
  CloseButton = new TFq_Button(this);
  CloseButton->SetPicture("Btn_Close_s_1", Width - 30, 12, 17, 17, true, 0, 0, 17, 17);
  CloseButton->OnLeftUp = [this] { Hide(); };

  // The server page.
  const std::array<const char*, 4> asks{t::kAskLinks, t::kAskCounts, t::kAskBattles, t::kAskScenes};
  for (int32_t k = 0; k < 4; ++k)
    ServerButtons.push_back(AddButton(kServerPage, asks[size_t(k)], 16 + k * 110, kTop, 104,
                                      [this, k] { Model.AskServer(uint8_t(2 + k)); }));
  Labels_.push_back({kServerPage, 16, kTop + 30, t::kCommandMemo});
  Memo1 = new TGmMemoView(this, &Model.Memo1);
  Place(*Memo1, 16, kTop + 46, 350, 400);
  Labels_.push_back({kServerPage, 380, kTop + 30, t::kWatchMemo});
  Memo2 = new TGmMemoView(this, &Model.Memo2);
  Place(*Memo2, 380, kTop + 46, 364, 300);
  Labels_.push_back({kServerPage, 380, kTop + 356, t::kWatchGroup});
  auto* links = new TGmCheckBox(this, t::kServerLinks, 380, kTop + 376, 140);
  links->Checked = [this] { return Model.ServerLinkCheck; };
  links->OnToggle = [this](bool on) { Model.ServerLinkCheck = on; };
  ServerButtons.push_back(AddButton(kServerPage, t::kSetWatch, 380, kTop + 400, 90,
                                    [this] { Model.SetServerWatch(); }));
  ServerButtons.push_back(AddButton(kServerPage, t::kCancelWatch, 480, kTop + 400, 90,
                                    [this] { Model.CancelServerWatch(); }));
  PageControls_[kServerPage].insert(PageControls_[kServerPage].end(), {Memo1, Memo2, links});

  // The players page.
  Labels_.push_back({kPlayersPage, 16, kTop + 4, "ID:"});
  Edit1 = AddEditor(kPlayersPage, 76, kTop, 90, &Model.Edit1);
  Labels_.push_back({kPlayersPage, 16, kTop + 28, "Str:"});
  Edit2 = AddEditor(kPlayersPage, 76, kTop + 24, 90, &Model.Edit2);
  Labels_.push_back({kPlayersPage, 16, kTop + 52, "thingid"});
  Edit3 = AddEditor(kPlayersPage, 76, kTop + 48, 90, &Model.Edit3);
  Labels_.push_back({kPlayersPage, 16, kTop + 76, "thingidx"});
  Edit4 = AddEditor(kPlayersPage, 76, kTop + 72, 90, &Model.Edit4);
  const std::array<const char*, 4> finds{t::kFindStream, t::kSameAddress, t::kItemId,
                                         t::kDeleteItem};
  for (int32_t k = 0; k < 4; ++k)
    PlayerButtons.push_back(
        AddButton(kPlayersPage, finds[size_t(k)], 180, kTop + k * 24, 104, [this, k] {
          if (k == 0) Model.FindStream();
          if (k == 1) Model.FindSameAddress();
          if (k == 2) Model.FindItem();
          if (k == 3) Model.DeleteItem();
        }));
  Memo5 = new TGmMemoView(this, &Model.Memo5);
  Place(*Memo5, 16, kTop + 104, 268, 342);
  const std::array<const char*, 3> slots{t::kSlot1, t::kSlot2, t::kSlot3};
  for (int32_t k = 0; k < 3; ++k)
    SlotTabs[size_t(k)] = AddButton(kPlayersPage, slots[size_t(k)], 300 + k * 74, kTop, 70,
                                    [this, k] { Model.SelectSlotPage(k); });
  auto* protocol = new TGmCheckBox(this, t::kProtocol, 300, kTop + 50, 90);
  protocol->Checked = [this] { return Model.Slots[size_t(Model.SlotPage)].ProtocolCheck; };
  protocol->OnToggle = [this](bool on) { Model.Slots[size_t(Model.SlotPage)].ProtocolCheck = on; };
  auto* chat = new TGmCheckBox(this, t::kChat, 400, kTop + 50, 90);
  chat->Checked = [this] { return Model.Slots[size_t(Model.SlotPage)].ChatCheck; };
  chat->OnToggle = [this](bool on) { Model.Slots[size_t(Model.SlotPage)].ChatCheck = on; };
  PlayerButtons.push_back(
      AddButton(kPlayersPage, t::kSetWatch, 520, kTop + 46, 90, [this] { Model.SetSlotWatch(); }));
  PlayerButtons.push_back(AddButton(kPlayersPage, t::kCancelWatch, 620, kTop + 46, 90,
                                    [this] { Model.CancelSlotWatch(); }));
  Labels_.push_back({kPlayersPage, 300, kTop + 76, t::kProtocolMemo});
  ProtocolMemo = new TGmMemoView(this, nullptr);
  Place(*ProtocolMemo, 300, kTop + 92, 444, 150);
  Labels_.push_back({kPlayersPage, 300, kTop + 250, t::kChatMemo});
  ChatMemo = new TGmMemoView(this, nullptr);
  Place(*ChatMemo, 300, kTop + 266, 444, 150);
  PlayerButtons.push_back(AddButton(kPlayersPage, t::kSaveProtocol, 300, kTop + 424, 90,
                                    [this] { Model.SaveSlotMemo(true); }));
  PlayerButtons.push_back(AddButton(kPlayersPage, t::kSaveChat, 400, kTop + 424, 90,
                                    [this] { Model.SaveSlotMemo(false); }));
  PageControls_[kPlayersPage].insert(PageControls_[kPlayersPage].end(),
                                     {Memo5, protocol, chat, ProtocolMemo, ChatMemo});

  // The support page.
  const std::array<const char*, 4> boosts{t::kGoldBoost, t::kExpBoost, t::kIvBoost, t::kSales};
  for (int32_t k = 0; k < 4; ++k)
    SupportButtons.push_back(AddButton(kSupportPage, boosts[size_t(k)], 16 + k * 120, kTop, 114,
                                       [this, k] { Model.AskBoost(uint8_t(k + 1)); }));
  Memo8 = new TGmMemoView(this, &Model.Memo8);
  Place(*Memo8, 16, kTop + 30, 728, 416);
  PageControls_[kSupportPage].push_back(Memo8);
  Visible = false;
  SelectPage(kPlayersPage);
}

TMonitorWindow::~TMonitorWindow() {
  if (MonitorWindow == this) MonitorWindow = nullptr;
}

TFq_Button* TMonitorWindow::AddButton(int32_t OnPage, const std::string& Caption, int32_t X,
                                      int32_t Y, int32_t W, TFq_GrBasic::Hook Action) {
  auto* b = new TFq_Button(this);
  b->SetPicture("btn_module_1", X, Y, W, 22, true, 0, 0, 60, 22);
  b->SetCaption(Caption);
  b->OnLeftUp = [this, action = std::move(Action)] {
    // What was typed reaches the monitor before the button acts.
    Sync();
    if (action) action();
  };
  if (OnPage >= 0) PageControls_[size_t(OnPage)].push_back(b);
  return b;
}

TFq_Editor* TMonitorWindow::AddEditor(int32_t OnPage, int32_t X, int32_t Y, int32_t W,
                                      std::string* Value) {
  auto* e = new TFq_Editor(this);
  e->SetPicture("editorBG", X, Y, W, 20, true, 0, 0, 50, 20);
  e->SetColor(kText);
  e->SetText(*Value);
  Bound_.push_back({e, Value, *Value});
  PageControls_[size_t(OnPage)].push_back(e);
  return e;
}

void TMonitorWindow::SelectPage(int32_t Index) {
  Page = Index < 0 || Index > 2 ? kPlayersPage : Index;
  for (size_t p = 0; p < PageControls_.size(); ++p)
    for (TFq_GrBasic* c : PageControls_[p])
      c->Visible = int32_t(p) == Page;
}

void TMonitorWindow::Sync() {
  // What was typed since the last frame goes to the monitor; what the
  // monitor changed otherwise comes into the box.
  for (Binding& b : Bound_) {
    if (b.Editor->Text != b.Synced)
      *b.Value = b.Editor->Text;
    else if (*b.Value != b.Synced)
      b.Editor->SetText(*b.Value);
    b.Synced = *b.Value;
  }
  TForm5::Slot& slot = Model.Slots[size_t(Model.SlotPage)];
  ProtocolMemo->Lines = &slot.ProtocolMemo;
  ChatMemo->Lines = &slot.ChatMemo;
}

void TMonitorWindow::Paint() {
  if (!Model.Visible) {
    TFq_Form::Hide();
    return;
  }
  Sync();
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  const auto text = [&](int32_t x, int32_t y, uint32_t colour, const std::string& s) {
    Tju_Chinese::DrawText12(at.X + x, at.Y + y, 0, colour, 0, 0, 0, s);
  };
  for (const Label& l : Labels_)
    if (l.Page == Page) text(l.X, l.Y, kText, l.Text);
  // The selected page and slot, and the watch marks "v".
  text(Tabs[size_t(Page)]->Left, Tabs[size_t(Page)]->Top + 24, kMark, "^");
  if (Page == kServerPage && Model.ServerMark) text(530, kTop + 378, kMark, "v");
  if (Page == kPlayersPage) {
    const TForm5::Slot& slot = Model.Slots[size_t(Model.SlotPage)];
    const TFq_Button* tab = SlotTabs[size_t(Model.SlotPage)];
    text(tab->Left, tab->Top + 24, kMark, "^");
    text(540, kTop + 26, kText, slot.Caption);
    if (slot.ProtocolMark) text(388, kTop + 50, kMark, "v");
    if (slot.ChatMark) text(488, kTop + 50, kMark, "v");
  }
}

void TMonitorWindow::Hide() {
  Model.Visible = false;
  TFq_Form::Hide();
}

void ShowMonitorWindow() {
  if (!Form5 || !UIHandler) return;
  if (!MonitorWindow) {
    MonitorWindow = new TMonitorWindow(*Form5);
    UIHandler->AddWindow(MonitorWindow);
  }
  Form5->Visible = true;
  MonitorWindow->Show();
}
