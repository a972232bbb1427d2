// The couple list, the cash gift and the invitation card of the wedding.
#include "features/social/couple_list.h"

#include <charconv>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "features/social/marriage_card_links.h"
#include "features/social/marriage_messages.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "text/chinese.h"
#include "world/world_players.h"

// Runs three wedding windows: a list of couples, a form for cash gifts and an invitation card.
// Showing or refreshing the list empties it and sends message 45/4; AddCouple then adds a text
// line and an id pair for each couple. A click on a line passes its pair to the gift form, which
// takes both names from the world player list. Its OK button sends one 45/2 message for each
// partner who has a positive amount and is still in that list. The card draws its text, a picture
// and a figure.
TFq_CoupleList* CoupleList = nullptr;
TFq_CashGiftForm* CashGiftForm = nullptr;
TFq_Invatation* Invatation = nullptr;

namespace {

constexpr uint32_t kCoupleWhite = 0xFFFFFF;

void CoupleNineSlice(TFq_Form& Form, int32_t Width, int32_t Height) {
  Form.SetPicture("form_module", 510, 0, Width, Height, true, 0, 0, 200, 180);
  Form.SetBorders(64, 70, 44, 14);
}

// The button hides the component it sits on. Owner is captured as a plain pointer, so it must
// still exist when the button is clicked.
TFq_FixedButton* CoupleHidingButton(TFq_Component* Owner, const char* Picture, int32_t X, int32_t Y,
                                    int32_t W, int32_t H) {
  TFq_FixedButton* b = NewPictureButton(Owner, Picture, X, Y, W, H);
  b->CloseSound = true;
  b->OnLeftUp = [Owner] { Owner->Hide(); };
  return b;
}

// Draws nothing when the picture store is absent or doesn't know the name, so callers need no
// check of their own.
void DrawCouplePicture(const char* Name, int32_t X, int32_t Y) {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(Name);
  if (index >= 0) PicDB->Draw(index, X, Y, true, 0);
}

// Null means that there is no world player list or that it gave no entry for the id; the gift form
// treats both as offline.
TWorldPlayer* CoupleWorldEntry(uint32_t Id) {
  return WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr;
}

}  // namespace

// An empty text counts as 0, no gift. "250" gives 250, while "12a" and "3000000000" give no value,
// the second because it overflows. "-5" does parse, and OkClick skips it just as it skips 0.
std::optional<int32_t> GiftAmount(std::string_view Text) {
  if (Text.empty()) return 0;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (error != std::errc() || end != Text.data() + Text.size()) return std::nullopt;
  return value;
}

// --- Couple list ------------------------------------------------------------------------

TFq_CoupleList::TFq_CoupleList() {
  ClassTag = "TFq_CoupleList";
  CoupleNineSlice(*this, kWidth, kHeight);
  if (PicDB) {
    TitleIcon = PicDB->IndexOfName("icon_allies");
    SelectCouplePicture = PicDB->IndexOfName("icon_SelectCouple");
  }
  SmallCloseButton = CoupleHidingButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton = CoupleHidingButton(this, "Btn_Close_1", (kWidth - 70) / 2, kHeight - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  RefreshButton =
      NewPictureButton(this, "Btn_UpdateAllyInfo", (kWidth - 70) / 2, kHeight - 84, 70, 25);
  RefreshButton->OnLeftUp = [this] { Refresh(); };

  ListPanel = new TFq_panel(this);
  ListPanel->SetPicture("panel10", 16, 63, 243, 208, true, 0, 0, 40, 40);
  ListPanel->SetBorders(7, 7, 7, 7);
  ListPanel->HoverLook = false;
  NameList = new TFq_SelectText(ListPanel);
  NameList->SetBounds(4, 4, ListPanel->Width - 8, ListPanel->Height - 8);
  NameList->LineHeight = 20;
  NameList->TextLineStep = 20;
  NameList->SetColor(kCoupleWhite);
  NameList->OnItemClick = [this](int32_t line) { LineClick(line); };
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", ListPanel->Right(), ListPanel->Top, 15, ListPanel->Height, true,
                        0, 0, 15, 201);
  ScrollBar->SetTrackHeight(ListPanel->Height);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 15, 16);
  ScrollBar->SetThumbMargins(10, 16);
  ScrollBar->Focusable = false;
  NameList->AttachScrollBar(ScrollBar);
  Visible = false;
}

TFq_CoupleList::~TFq_CoupleList() {
  if (CoupleList == this) CoupleList = nullptr;
}

// The window is made on the first call and reused afterwards. Its destructor resets the global, so
// a later call builds a new one instead of returning a dead pointer. CashGift works the same way.
TFq_CoupleList& CoupleListForm() {
  if (!CoupleList) CoupleList = new TFq_CoupleList();
  return *CoupleList;
}

// Lines and id pairs are emptied together because a line's number is the index of its pair. If
// only one were cleared, a click could open the gift form for another couple.
void TFq_CoupleList::ClearList() {
  NameList->Clear();
  Couples.clear();
}

void TFq_CoupleList::Refresh() {
  ClearList();
  if (FConnect) FConnect->Send(45, 4, 0);
}

void TFq_CoupleList::AddCouple(const std::string& Line, uint32_t GroomId, uint32_t BrideId) {
  NameList->AddLine(Line, "", "");
  Couples.emplace_back(GroomId, BrideId);
}

void TFq_CoupleList::LineClick(int32_t Line) {
  if (Line < 0 || size_t(Line) >= Couples.size()) return;
  CashGift().Open(Couples[size_t(Line)].first, Couples[size_t(Line)].second);
}

void TFq_CoupleList::Show() {
  TFq_Form::Show();
  Refresh();
}

// The close buttons come through here too, as they call Hide on their owner, so closing by button
// also calls the EndNpcEvent link.
void TFq_CoupleList::Hide() {
  TFq_Form::Hide();
  links::Call(MarriageLinks().EndNpcEvent);
}

void TFq_CoupleList::Paint() {
  TFq_Form::Paint();
  if (!Visible || !PicDB || SelectCouplePicture < 0) return;
  const TPoint at = AbsolutePos();
  PicDB->Draw(SelectCouplePicture, at.X + 20, at.Y + 40, true, 0);
}

// --- Cash gift ---------------------------------------------------------------------------

TFq_CashGiftForm::TFq_CashGiftForm() {
  ClassTag = "TFq_CashGiftForm";
  CoupleNineSlice(*this, kWidth, kHeight);
  if (PicDB) TitleIcon = PicDB->IndexOfName("icon_Gift");
  SmallCloseButton = CoupleHidingButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  OkButton = NewPictureButton(this, "btn_ok_1", (kWidth - 182) / 2, kHeight - 44, 70, 25);
  OkButton->OnLeftUp = [this] { OkClick(); };
  CancelButton =
      NewPictureButton(this, "Btn_cancel", (kWidth - 182) / 2 + 112, kHeight - 44, 70, 25);
  CancelButton->OnLeftUp = [this] { CancelClick(); };
  // Index 0 is the groom and 1 the bride, at y 110 and 160. Open, OkClick and Paint rely on the
  // same order.
  for (int32_t i = 0; i < 2; ++i) {
    auto* e = new TFq_Editor(this);
    e->SetPicture("editorBG", 110, 110 + 50 * i, 100, 23, true, 0, 0, 0, 0);
    e->SetColor(kCoupleWhite);
    e->InputFilter = 1;
    // Twenty characters can hold a number far beyond 32 bits, so the length limit doesn't replace
    // the overflow check in GiftAmount.
    e->MaxLength = 20;
    e->HasMaxLength = true;
    Amounts[i] = e;
  }
  Visible = false;
}

TFq_CashGiftForm::~TFq_CashGiftForm() {
  if (CashGiftForm == this) CashGiftForm = nullptr;
}

TFq_CashGiftForm& CashGift() {
  if (!CashGiftForm) CashGiftForm = new TFq_CashGiftForm();
  return *CashGiftForm;
}

void TFq_CashGiftForm::Open(uint32_t AGroomId, uint32_t ABrideId) {
  if (AGroomId == 0 || ABrideId == 0) return;
  GroomId = AGroomId;
  BrideId = ABrideId;
  std::string* names[] = {&GroomName, &BrideName};
  const uint32_t ids[] = {GroomId, BrideId};
  // Both partners must be found. The first one missing brings up the message and returns before
  // Show is reached.
  for (int32_t i = 0; i < 2; ++i) {
    const TWorldPlayer* entry = CoupleWorldEntry(ids[i]);
    if (!entry) return ShowTimedMessage("Player offline", 2000);
    *names[i] = entry->Name;
  }
  for (TFq_Editor* e : Amounts) {
    // The text is set directly, so its length is set with it: "0" is one character long.
    e->Text = "0";
    e->TextLength = 1;
  }
  Show();
}

void TFq_CashGiftForm::OkClick() {
  // Both amounts are checked before anything goes out: a bad one keeps
  // the window open with nothing sent.
  std::optional<int32_t> amounts[2];
  for (int32_t i = 0; i < 2; ++i)
    if (!(amounts[i] = GiftAmount(Amounts[i]->Text))) return;
  const uint32_t ids[] = {GroomId, BrideId};
  const std::string* names[] = {&GroomName, &BrideName};
  // Each partner is handled alone. With 100 for the groom and 50 for the bride, a groom who has
  // gone offline brings up a message and the bride's 50 is still sent. The window closes in either
  // case.
  for (int32_t i = 0; i < 2; ++i) {
    if (*amounts[i] <= 0) continue;
    if (!CoupleWorldEntry(ids[i])) {
      ShowTimedMessage(*names[i] + " went offline", 2000);
      continue;
    }
    net::Body body(0, 0);
    // The partner's id is written first, then the amount, which is known to be positive here, so
    // the unsigned cast keeps its value. GiftBody holds one gift at a time and is filled before
    // the Send that belongs to it.
    GiftBody = std::string(body.u32(ids[i]).u32(uint32_t(*amounts[i])).take()).substr(2);
    if (FConnect) FConnect->Send(45, 2, 0);
  }
  Hide();
}

void TFq_CashGiftForm::CancelClick() {
  Hide();
}

void TFq_CashGiftForm::Paint() {
  TFq_Form::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  DrawCouplePicture("icon_inputCashGift", at.X + 20, at.Y + 40);
  Tju_Chinese::DrawText(at.X + 20, at.Y + 80, 0, Color, 0, 200, 20, GroomName + " & " + BrideName);
  // The icons are placed from each editor's own position, so they follow it: with the editor at x
  // 110 they stand at 25 and 65 within the window.
  for (int32_t i = 0; i < 2; ++i) {
    const TPoint e = Amounts[i]->AbsolutePos();
    DrawCouplePicture(i == 0 ? "icon_male" : "icon_female", e.X - 85, e.Y);
    DrawCouplePicture("icon_Resource1", e.X - 45, e.Y);
  }
}

// --- Invitation card ------------------------------------------------------------------------

TFq_Invatation::TFq_Invatation() : Figure(std::make_unique<THuman>(0)) {
  ClassTag = "TFq_Invatation";
  SetPicture("form_MailReceive", 10, 50, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SmallCloseButton = CoupleHidingButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton = CoupleHidingButton(this, "Btn_Close_1", (kWidth - 70) / 2, kHeight - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  if (PicDB) InvitationPicture = PicDB->IndexOfName("form_invitation2");
  Memo = new TFq_Memo(this);
  Memo->SetBounds(21, 58, 167, 165);
  Memo->MaxLength = 152;
  Visible = false;
}

TFq_Invatation::~TFq_Invatation() {
  if (Invatation == this) Invatation = nullptr;
}

// The text style follows the colour: 0xFFFFFF selects style 2, any other value style 0. Paint
// reads both, so a colour set without going through here would leave the old style in place.
void TFq_Invatation::SetColor(uint32_t AColor) {
  TFq_FixedForm::SetColor(AColor);
  TextStyle = AColor == kCoupleWhite ? 2 : 0;
}

void TFq_Invatation::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 22, at.Y + 37, TextStyle, Color, 0, 200, 16, CardText);
  if (PicDB && InvitationPicture >= 0)
    PicDB->Draw(InvitationPicture, at.X + 19, at.Y + 56, true, 0);
  THuman& f = *Figure;
  // Only body types 3 and 4 have a figure to draw. The text and picture come before this return,
  // so a card with another type still shows them.
  if (f.BodyType != 3 && f.BodyType != 4) return;
  // The position is set again on every paint, so the figure moves with the window: a card at (100,
  // 50) puts it at (330, 243).
  f.ScreenX = f.PosX = at.X + 230;
  f.ScreenY = f.PosY = at.Y + 193;
  f.TargetId = -2;
  // The body type picks both the role name and the base number, to which the look variant is
  // added: variant 2 gives 4603 for type 3 and 5603 for type 4.
  const bool three = f.BodyType == 3;
  RoleDrawer().DrawRole(three ? "004" : "005", (three ? 4601 : 5601) + int32_t(f.LookVariant),
                        f.FrameSet, f.FrameCount, f.FrameIndex, f, 0, 0, 1, 255, 0, 0, 0);
}

// Each window is registered under the same text as its ClassTag, together with the address of the
// global that its destructor resets.
void RegisterWindowClasses_coupleList(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_CoupleList",
                      registration::WindowClass<TFq_CoupleList>("features/social", {&CoupleList}));
  Factories.AddWindow("TFq_CashGiftForm", registration::WindowClass<TFq_CashGiftForm>(
                                              "features/social", {&CashGiftForm}));
  Factories.AddWindow("TFq_Invatation",
                      registration::WindowClass<TFq_Invatation>("features/social", {&Invatation}));
}
