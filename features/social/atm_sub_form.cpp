// The house ATM transfer's pick list, which the marriage partner list
// derives from.
#include "features/social/atm_sub_form.h"

#include <algorithm>
#include <string>
#include <vector>

#include "features/social/friend_list.h"
#include "features/social/marriage_messages.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "world/world_players.h"

// Set by the default constructor only; a derived list built through the Tag constructor does not
// take it over.
TATMSubForm* AtmSubForm = nullptr;

namespace {
namespace atm_list {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kOfflineMs = 1500;

void SetCheckPicture(TFq_GrBasic& b, bool on) {
  const char* name = on ? "btn_Check_1" : "btn_UnCheck_1";
  // An unchanged name keeps its picture index. With a new name the index must go back to -1, since
  // the old one belongs to the previous picture.
  if (b.PictureName == name) return;
  b.PictureName = name;
  b.PictureIndex = -1;
}

}  // namespace atm_list
}  // namespace

TAtmListLinks& AtmListLinks() {
  static TAtmListLinks links;
  return links;
}

// Friends come first, then guild members, and a name found in both keeps its friend place.
// FriendTable is read from entry 1, and FriendCount is capped at kFriendLimit so that a larger
// count reads no further.
std::vector<std::string> PickListNames(bool Friends, bool Guild) {
  std::vector<std::string> names;
  const auto add = [&names](const std::string& n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  if (Friends)
    for (int32_t i = 1; i <= std::min(FriendCount, kFriendLimit); ++i)
      add(FriendTable[size_t(i)].Name);
  if (Guild)
    for (const std::string& n :
         links::Ask(MarriageLinks().GuildMemberNames, std::vector<std::string>()))
      add(n);
  return names;
}

TATMSubForm::TATMSubForm() : TATMSubForm("TATMSubForm") {
  AtmSubForm = this;
}

// Builds the controls for this window and for lists derived from it, and leaves it hidden. The
// position is the centre of an 800 by 600 screen until Show places it anew.
TATMSubForm::TATMSubForm(const char* Tag) {
  ClassTag = Tag;
  SetPicture("Form_ATM_List", (800 - kWidth) / 2, (600 - kHeight) / 2, kWidth, kHeight, true, 0, 0,
             kWidth, kHeight);
  FriendsFilter = NewPictureButton(this, "btn_Check_1", 18, 46, 16, 16);
  FriendsFilter->Tag = 1;
  GuildFilter = NewPictureButton(this, "btn_Check_1", 74, 46, 16, 16);
  GuildFilter->Tag = 2;
  for (TFq_FixedButton* b : {FriendsFilter, GuildFilter})
    b->OnLeftUpTag = [this](int32_t filter) { ToggleFilter(filter); };

  NameList = new TFq_SelectText(this);
  NameList->SetLineHeight(26);
  // The lines end where the scroll bar starts, which would lie under them
  // and take no click, and inside the window.
  NameList->SetBounds(22, 72, 190 - 22, 163);
  NameList->SetColor(atm_list::kWhite);
  NameList->OnItemClick = [this](int32_t line) { SelectLine(line); };

  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 190, 85, 17, 179, true, 0, 0, 17, 179);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->Focusable = false;
  NameList->AttachScrollBar(ScrollBar);

  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", 178, 26, 18, 18);
  SmallCloseButton->Hint = "[ESC]";
  SmallCloseButton->ShowHint = true;
  SmallCloseButton->CloseSound = true;
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  NewPictureButton(this, "Btn_ArrowUp_1", 190, 68, 17, 17)->OnLeftUp = [this] {
    NameList->SetTopIndex(NameList->TopIndex - 1);
  };
  NewPictureButton(this, "Btn_ArrowDn_1", 190, 264, 17, 17)->OnLeftUp = [this] {
    NameList->SetTopIndex(NameList->TopIndex + 1);
  };
  Visible = false;
}

TATMSubForm::~TATMSubForm() {
  if (AtmSubForm == this) AtmSubForm = nullptr;
}

// Clears before adding, so that repeated calls do not pile up names. The lines follow the two
// filter flags as they stand now.
void TATMSubForm::Fill() {
  NameList->Clear();
  for (const std::string& n : PickListNames(FriendsOn, GuildOn))
    NameList->AddLine(n, "", "");
}

// Filter is the Tag given to the check button in the constructor, 1 friends or 2 guild. Another
// value leaves the list as it is, and with both filters off the list is empty.
void TATMSubForm::ToggleFilter(int32_t Filter) {
  if (Filter == 1) {
    FriendsOn = !FriendsOn;
    atm_list::SetCheckPicture(*FriendsFilter, FriendsOn);
  } else if (Filter == 2) {
    GuildOn = !GuildOn;
    atm_list::SetCheckPicture(*GuildFilter, GuildOn);
  } else {
    return;
  }
  Fill();
}

void TATMSubForm::Show() {
  // Until the screen size is known, the constructor's position stays.
  if (ScreenWidth > 0 && ScreenHeight > 0)
    SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  TFq_FixedForm::Show();
  // Refilled at each opening, so changes to friends or guild made since the last one show up.
  Fill();
}

void TATMSubForm::Hide() {
  TFq_FixedForm::Hide();
}

// The list can hold players who are offline, so the name is looked up among the world's players at
// the moment of the click. If that fails, a timed message shows and the window stays open for
// another choice; otherwise the name goes to SetReceiver and the window hides.
void TATMSubForm::SelectLine(int32_t Line) {
  std::string name;
  if (!NameList->GetLine(Line, name)) return;
  if (!WHumManage || !WHumManage->WorldPlayerByName(name))
    return ShowTimedMessage("Player offline or doesn't exist", atm_list::kOfflineMs);
  links::Call(AtmListLinks().SetReceiver, name);
  Hide();
}

void RegisterWindowClasses_atmSubForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TATMSubForm",
                      registration::WindowClass<TATMSubForm>("features/social", {&AtmSubForm}));
}
