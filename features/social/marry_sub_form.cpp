// The marriage partner list and the consent prompts.
#include "features/social/marry_sub_form.h"

#include <algorithm>
#include <string>

#include "features/social/friend_list.h"
#include "features/social/marriage_messages.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "world/world_players.h"

TMarrySubForm* MarrySubForm = nullptr;

namespace {

constexpr int32_t kMarryAnswerMs = 2000;
constexpr int32_t kMarryOfflineMs = 1500;
constexpr uint32_t kMarryListWhite = 0xFFFFFF;

// The world list's name of the body's id (positions 2..5); "" when the id is
// not listed.
std::string MarryNameInBody(std::string_view payload) {
  net::Reader in(payload);
  in.need(4);
  const uint32_t id = in.u32();
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr;
  return e ? e->Name : std::string();
}

}  // namespace

std::vector<std::string> MarryPartnerNames(bool friends, bool guild) {
  std::vector<std::string> names;
  const auto add = [&names](const std::string& n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  if (friends)
    for (int32_t i = 1; i <= std::min(FriendCount, kFriendLimit); ++i)
      add(FriendTable[size_t(i)].Name);
  if (guild)
    for (const std::string& n :
         links::Ask(MarriageLinks().GuildMemberNames, std::vector<std::string>()))
      add(n);
  return names;
}

TRefusalReason MarryRefusalReason(uint8_t code) {
  switch (code) {
    case 1:
      return {"Can't remarry within 3 days", 2000};
    case 2:
      return {"Target divoced less than 3 days ago", 2000};
    case 3:
      return {"Can't drop here", 2000};
    case 4:
      return {"Can't change equip now", 2000};
    case 5:
      return {"Can't use furniture while riding", 1000};
    default:
      return {};
  }
}

TMarrySubForm::TMarrySubForm() : TMarrySubForm("TMarrySubForm") {
  MarrySubForm = this;
}

TMarrySubForm::TMarrySubForm(const char* Tag) {
  ClassTag = Tag;
  SetPicture("Form_ATM_List", (800 - kWidth) / 2, (600 - kHeight) / 2, kWidth, kHeight, true, 0, 0,
             kWidth, kHeight);
  SmallCloseButton = NewPictureButton(this, "Btn_Close_S_1", kWidth - 23, 8, 17, 13);
  SmallCloseButton->CloseSound = true;
  SmallCloseButton->OnLeftUp = [this] { Hide(); };

  FriendsFilter = NewPictureButton(this, "Btn_ATM_Friend", 16, 34, 90, 22);
  GuildFilter = NewPictureButton(this, "Btn_ATM_Guild", 116, 34, 90, 22);
  for (TFq_FixedButton* b : {FriendsFilter, GuildFilter}) {
    b->ToggleMode = 1;
    b->ToggleDown = true;
    b->OnLeftUp = [this] { RefreshNames(); };
  }

  NameList = new TFq_SelectText(this);
  NameList->SetBounds(20, 66, 170, 240);
  NameList->LineHeight = 20;
  NameList->TextLineStep = 20;
  NameList->SetColor(kMarryListWhite);
  NameList->OnItemClick = [this](int32_t line) { SelectPlayer(line); };

  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", 194, 66, 15, 240, true, 0, 0, 15, 201);
  ScrollBar->SetTrackHeight(240);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 16);
  ScrollBar->SetThumbMargins(10, 16);
  ScrollBar->Focusable = false;
  NameList->AttachScrollBar(ScrollBar);

  Visible = false;
}

TMarrySubForm::~TMarrySubForm() {
  if (MarrySubForm == this) MarrySubForm = nullptr;
}

void TMarrySubForm::RefreshNames() {
  NameList->Clear();
  for (const std::string& n : MarryPartnerNames(FriendsFilter->ToggleDown, GuildFilter->ToggleDown))
    NameList->AddLine(n, "", "");
}

void TMarrySubForm::Show() {
  RefreshNames();
  if (ScreenWidth > 0 && ScreenHeight > 0)
    SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  TFq_FixedForm::Show();
}

void TMarrySubForm::Hide() {
  TFq_FixedForm::Hide();
}

void TMarrySubForm::SelectPlayer(int32_t Line) {
  std::string name;
  if (!NameList->GetLine(Line, name)) return;
  const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr;
  if (!e) {
    ShowTimedMessage("No such player or it is offline", kMarryOfflineMs);
    return;
  }
  ChosenId = e->Id;
  const std::string question = "Get married to " + e->Name + "?";
  if (MsgBox)
    MsgBox->ShowMessageBox(
        question, false, [this] { ConfirmProposal(); }, [this] { CancelProposal(); }, false);
}

void TMarrySubForm::ConfirmProposal() {
  if (FConnect) FConnect->Send(45, 1, 0);
}

void TMarrySubForm::AgreeDivorce() {
  if (FConnect) FConnect->Send(45, 9, 1);
}

void TMarrySubForm::RefuseDivorce() {
  if (FConnect) FConnect->Send(45, 9, 0);
  links::Call(MarriageLinks().EndNpcEvent);
}

void TMarrySubForm::RevAccepted(std::string_view payload) {
  ShowTimedMessage(MarryNameInBody(payload) + std::string(marriage_texts::kWilling),
                   kMarryAnswerMs);
}

void TMarrySubForm::RevRefused(std::string_view payload) {
  ShowTimedMessage(MarryNameInBody(payload) + std::string(marriage_texts::kRefuses),
                   kMarryAnswerMs);
}

void TMarrySubForm::RevConsentRefused(std::string_view payload) {
  RevRefused(payload);
}

void TMarrySubForm::RevDivorceAgreed(std::string_view) {
  ShowTimedMessage("Agree to divorce", kMarryAnswerMs);
}

void TMarrySubForm::RevDivorceConsent(std::string_view payload) {
  const std::string text = "Divorce " + MarryNameInBody(payload) + "?";
  if (MsgBox)
    MsgBox->ShowMessageBox(
        text, false, [this] { AgreeDivorce(); }, [this] { RefuseDivorce(); }, false);
}

void TMarrySubForm::RevRefusalReason(std::string_view payload) {
  net::Reader in(payload);
  const TRefusalReason r = MarryRefusalReason(in.u8());
  if (r.Text) ShowTimedMessage(r.Text, r.Ms);
}

void RegisterWindowClasses_marrySubForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMarrySubForm",
                      registration::WindowClass<TMarrySubForm>("features/social", {&MarrySubForm}));
}
