/*
 * Runs character creation as a small state machine: Page decides which widgets ShowPage makes
 * visible, and NextPage and PrevPage move it. Buttons wired in the constructor change the stats,
 * the element and the look digits of the preview's two figures, Body and Face, which
 * SendCreateRequest later packs into two numbers. Page 0 is left only once NameApproved is true;
 * the code here just sends the name out and clears that flag. Passwords live in the boxes' text
 * and are wiped on reset, on hiding and on destruction, so they must be copied into the request
 * before the form hides.
 */
#include "login/alt_new_role.h"

#include <algorithm>
#include <string_view>

#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/human.h"
#include "data/map_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "login/create_character.h"
#include "login/creation_messages.h"
#include "login/login_windows.h"
#include "login/role_image.h"
#include "login/tag_button.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "platform/rect.h"
#include "platform/registration.h"
#include "platform/secret.h"
#include "platform/singletons.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "sound/sound_player.h"
#include "text/word_lists.h"

TCw_mansel* ManselForm = nullptr;
// The constant exists for its initialiser, which makes the tracking call during static
// initialisation.
[[maybe_unused]] const bool kTrackedManselForm = platform::TrackSingleton("ManselForm", ManselForm);

namespace {

constexpr int32_t kManselNoteMs = 2'000;
constexpr int32_t kManselNameChars = 14;
constexpr int32_t kManselPasswordChars = 10;
// With kManselPasswordChars this gives the accepted length, 6 to 10, which PasswordsRefused checks
// again even though the boxes limit their input.
constexpr size_t kManselPasswordMin = 6;
// Must agree with the header's initial StatPool, because a form shown before its first ResetForm
// starts from that value.
constexpr uint8_t kManselStatPool = 6;
// The NPC records whose names a new character may not take (header included).
constexpr uint32_t kManselNpcRecords = 5'000;

// Look digits each colour part changes.
constexpr int32_t kManselPartDigits[5][3] = {
    {3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13, 14}, {24, 25, 26}};

// Where the form draws, from its corner.
constexpr int32_t kManselFaceX = 143, kManselFaceY = 207;
constexpr int32_t kManselSexMarkX = 24, kManselSexMarkY = 41;
constexpr int32_t kManselBarX = 83;
constexpr int32_t kManselBarY[3] = {125, 167, 208};
constexpr int32_t kManselBarHeight = 16;
constexpr int32_t kManselPoolX = 364, kManselPoolY = 96;
// The constructor places the stat buttons with the same 97 and 23 written as literals, so changing
// only one side would part the numbers from their buttons.
constexpr int32_t kManselStatX = 190, kManselStatY = 97, kManselStatStep = 23;
constexpr uint8_t kManselDigitSet = 3;
constexpr const char* kManselBarPictures[3] = {"icon_05", "icon_06", "icon_07"};

// Step within 0..Count-1, wrapping at both ends.
int32_t ManselWrap(int32_t Value, int32_t Step, int32_t Count) {
  // The second addition and remainder repair a negative result: value 0, step -1, count 5 gives
  // -1, then 4. Count must be above 0, which ChangeStyle checks before calling.
  return ((Value + Step) % Count + Count) % Count;
}

void ManselPicture(const char* Name, int32_t X, int32_t Y) {
  // A missing picture base or an unknown name draws nothing, so a lacking picture does not stop
  // the rest of the page.
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(Name);
  if (index >= 0) PicDB->Draw(index, X, Y, true, 0);
}

// The left Width pixels of a channel bar's picture.
void ManselBar(const char* Name, int32_t Width, int32_t X, int32_t Y) {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(Name);
  if (index >= 0) PicDB->DrawRect(index, X, Y, Rect(0, 0, Width, kManselBarHeight), true, 0);
}

void ManselNote(const char* Text) {
  ShowTimedMessage(Text, kManselNoteMs);
}

void ManselSend(uint8_t Major, uint8_t Minor) {
  if (FConnect) FConnect->Send(Major, Minor, 0);
}

void ManselFocus(TFq_Editor* Box) {
  if (InputDevice && Box) InputDevice->SetFocusObject(Box);
}

// Look digits read as one decimal number, the first digit most significant.
uint32_t ManselLookNumber(const std::array<uint8_t, 45>& Digits,
                          std::initializer_list<int32_t> Indexes) {
  // The remainder keeps each digit to one decimal place. The longest list used has nine digits, so
  // the result is at most 999,999,999 and fits in 32 bits.
  uint32_t n = 0;
  for (const int32_t i : Indexes)
    n = n * 10 + Digits[size_t(i)] % 10;
  return n;
}

TFq_Editor* AddManselBox(TFq_GrBasic* Parent, int32_t X, int32_t Y, bool Password) {
  auto* box = new TLoginBox(Parent);
  box->PictureName = "editorBG";
  box->SetPosition(X, Y);
  box->SetSize(125, 25);
  box->Color = 0xFFFFFF;
  box->Password = Password;
  // The kind of box decides both its length limit and its filter, so a name and a password accept
  // different input.
  box->SetMaxLength(Password ? kManselPasswordChars : kManselNameChars);
  box->SetInputFilter(Password ? 2 : 3);
  return box;
}

}  // namespace

TCw_mansel::TCw_mansel() : Preview(std::make_unique<TCw_RoleImage>()) {
  ClassTag = "TCw_mansel";
  PictureName = "form_NewRole_1";
  SetPosition(175, 150);
  SetSize(449, 299);
  Preview->SetPosition(323, 136);
  Preview->SetSize(40, 90);
  NameBox = AddManselBox(this, 150, 150, false);
  // The four boxes stand at heights 80, 120, 160 and 200. The index is captured by value, since
  // the handlers run long after the loop.
  for (size_t i = 0; i < PasswordBoxes.size(); ++i) {
    PasswordBoxes[i] = AddManselBox(this, 150, 80 + 40 * int32_t(i), true);
    PasswordBoxes[i]->OnEnter = [this, i] { PasswordEnter(int32_t(i)); };
  }
  static constexpr const char* kBodyCaptions[5] = {"Boy", "Girl", "Mid Man", "Girl", ""};
  // Kept in step with the captions above: the button's index picks both, and the type is not
  // simply index plus one because the fifth button stands for type 0.
  static constexpr uint8_t kBodyTypes[5] = {1, 2, 3, 4, 0};
  for (size_t i = 0; i < BodyButtons.size(); ++i) {
    BodyButtons[i] = AddLoginButton(this, "btn_module_1", 20 + 60 * int32_t(i), 250, 55, 25);
    BodyButtons[i]->Caption = kBodyCaptions[i];
    BodyButtons[i]->OnLeftUp = [this, i] { SelectBody(kBodyTypes[i]); };
  }
  // Body, element and part buttons share the same row of positions, starting at x 20 and y 250.
  // They do not collide because ShowPage shows each set on a different page.
  for (size_t i = 0; i < ElementButtons.size(); ++i) {
    ElementButtons[i] = AddLoginButton(this, "btn_057", 20 + 60 * int32_t(i), 250, 55, 25);
    ElementButtons[i]->Caption = std::string(ElementNames.At(int32_t(i) + 1));
    ElementButtons[i]->OnLeftUp = [this, i] { SelectElement(int32_t(i) + 1); };
  }
  for (size_t i = 0; i < PartButtons.size(); ++i) {
    PartButtons[i] = AddLoginButton(this, "btn_056", 20 + 60 * int32_t(i), 250, 55, 25);
    PartButtons[i]->OnLeftUp = [this, i] { SelectColourPart(int32_t(i)); };
  }
  // Two buttons serve each channel, minus at the even index and plus at the odd one. Button 3
  // gives channel 1 and step +1, at x 200 and y 167.
  for (size_t i = 0; i < ChannelButtons.size(); ++i) {
    const int32_t channel = int32_t(i / 2);
    const int32_t step = i % 2 == 0 ? -1 : +1;
    ChannelButtons[i] = AddLoginButton(this, step < 0 ? "btn_050" : "btn_051", step < 0 ? 60 : 200,
                                       125 + 42 * channel, 16, 16);
    ChannelButtons[i]->OnLeftUp = [this, channel, step] { ChangeChannel(channel, step); };
  }
  // The same pairing over six stats: button 5 is the plus of stat 2, at x 230 and y 143.
  for (size_t i = 0; i < StatButtons.size(); ++i) {
    const int32_t stat = int32_t(i / 2);
    const bool plus = i % 2 == 1;
    StatButtons[i] = AddLoginButton(this, plus ? "btn_051" : "btn_050", plus ? 230 : 160,
                                    97 + 23 * stat, 16, 16);
    StatButtons[i]->OnLeftUp = [this, stat, plus] { plus ? StatPlus(stat) : StatMinus(stat); };
  }
  static constexpr const char* kArrowPictures[2] = {"Arrow_L2", "Arrow_R2"};
  for (size_t i = 0; i < StyleArrows.size(); ++i) {
    const int32_t step = i == 0 ? +1 : -1;
    StyleArrows[i] = AddLoginButton(this, kArrowPictures[i], i == 0 ? 298 : 368, 170, 20, 20);
    StyleArrows[i]->OnLeftUp = [this, step] { ChangeStyle(step); };
  }
  DefaultButton = AddLoginButton(this, "btn_Default", 330, 250, 60, 25);
  DefaultButton->OnLeftUp = [this] { DefaultColours(); };
  ZoomButton = AddLoginButton(this, "btn_ZoomIn", 400, 250, 30, 25);
  ZoomButton->OnLeftUp = [this] { ToggleZoom(); };
  // BodyType is still 1 from its initialiser, so the figures start with digits 24 to 26 at 2 and
  // the others at 4.
  DefaultColours();
  Visible = false;
}

void TCw_mansel::ToggleZoom() {
  Zoomed = !Zoomed;
  ZoomButton->PictureName = Zoomed ? "btn_ZoomOut" : "btn_ZoomIn";
  // ShowPage has to run again because the zoom changes both the page picture and whether the
  // preview is visible.
  ShowPage();
}

TCw_mansel::~TCw_mansel() {
  WipePasswords();
}

// The characters are wiped before Clear, since emptying a string need not overwrite the memory it
// held. Null boxes are passed over.
void TCw_mansel::WipePasswords() {
  for (TFq_Editor* box : PasswordBoxes) {
    if (!box) continue;
    platform::WipeSecret(box->Text);
    box->Clear();
  }
}

// BodyType and ColourPart keep their values, and DefaultColours works from the body type kept. The
// widgets do not follow until ShowPage runs, as it does in Show.
void TCw_mansel::ResetForm() {
  Page = 0;
  NameApproved = false;
  Zoomed = false;
  ZoomButton->PictureName = "btn_ZoomIn";
  Stats = {};
  StatPool = kManselStatPool;
  Element = 1;
  NameBox->Clear();
  WipePasswords();
  DefaultColours();
}

// The form opens on whatever page it was left at; starting afresh takes a ResetForm beforehand.
void TCw_mansel::Show() {
  TFq_FixedForm::Show();
  ShowPage();
}

// Passwords never outlive the form's showing.
void TCw_mansel::Hide() {
  WipePasswords();
  TFq_FixedForm::Hide();
}

void TCw_mansel::ShowPage() {
  static constexpr const char* kPictures[4] = {"form_NewRole_1", "form_NewRole_2", "form_NewRole_4",
                                               "form_NewRole_5"};
  // Page 4 has no picture in the table, so this guards the index below as well as leaving the
  // widgets alone.
  if (Page > 3) return;
  PictureName = Page == 1 && Zoomed ? "form_NewRole_3" : kPictures[Page];
  // The zoomed colour page and the password page go without the small preview.
  Preview->Visible = Page == 0 || Page == 2 || (Page == 1 && !Zoomed);
  NameBox->Visible = Page == 0;
  for (TFq_Editor* box : PasswordBoxes)
    box->Visible = Page == 3;
  for (TFq_FixedButton* b : StyleArrows)
    b->Visible = Page == 0;
  // Without a local player there is no account to ask about, so the third body button stays
  // hidden.
  const bool midBody = LocalPlayer && AccountAllows(int32_t(LocalPlayerBase()->CharId), 104);
  for (size_t i = 0; i < BodyButtons.size(); ++i)
    BodyButtons[i]->Visible = Page == 0 && i != 4 && (i != 2 || midBody);
  for (TFq_FixedButton* b : ElementButtons)
    b->Visible = Page == 2;
  for (TFq_FixedButton* b : StatButtons)
    b->Visible = Page == 2;
  for (TFq_FixedButton* b : PartButtons)
    b->Visible = Page == 1;
  for (TFq_FixedButton* b : ChannelButtons)
    b->Visible = Page == 1;
  DefaultButton->Visible = Page == 1;
  ZoomButton->Visible = Page == 1;
  if (Page == 0) {
    // Coming back to page 0 drops an earlier approval, because the name may be edited there and
    // must then be approved again.
    NameApproved = false;
    ManselFocus(NameBox);
  }
  if (Page == 3) ManselFocus(PasswordBoxes[0]);
}

// Returns true when the passwords must not go out. The checks run from mismatch to emptiness to
// length, and the first failure decides the note and the box that gets the focus.
bool TCw_mansel::PasswordsRefused() {
  const std::string* t[4];
  for (size_t i = 0; i < 4; ++i)
    t[i] = &PasswordBoxes[i]->Text;
  // Four empty boxes are refused without a note.
  if (t[0]->empty() && t[1]->empty() && t[2]->empty() && t[3]->empty()) return true;
  auto refuse = [](const char* Text, TFq_Editor* Focus) {
    ManselNote(Text);
    ManselFocus(Focus);
    return true;
  };
  // This comes before the emptiness test, so a password with a blank confirmation is reported as a
  // mismatch. A pair left blank in both boxes passes here and is caught by the next test.
  if (*t[0] != *t[1]) return refuse("Pass not match", PasswordBoxes[0]);
  if (*t[2] != *t[3]) return refuse("Pass not match", PasswordBoxes[2]);
  static constexpr const char* kEmpty[4] = {"Set pass field empty", "Confirm pass empty",
                                            "Set del pass empty", "Del pass empty"};
  for (size_t i = 0; i < 4; ++i)
    if (t[i]->empty()) return refuse(kEmpty[i], PasswordBoxes[i]);
  for (size_t i = 0; i < 4; ++i)
    if (t[i]->size() < kManselPasswordMin)
      return refuse("Passwords must be 6+ chars", PasswordBoxes[i]);
  for (size_t i = 0; i < 4; ++i)
    if (t[i]->size() > size_t(kManselPasswordChars))
      return refuse("Passwords can't exceed 10 ch", PasswordBoxes[i]);
  return false;
}

// Each page has its own condition for going on. Where one fails, Page is unchanged and the form
// stays open.
void TCw_mansel::NextPage() {
  if (Page == 0) {
    const std::string& name = NameBox->Text;
    if (name.empty()) {
      ManselNote("Enter a name");
      return ManselFocus(NameBox);
    }
    // An allowed name is sent and the page stays. A later call moves on, provided NameApproved has
    // become true in the meantime.
    if (!NameApproved) {
      if (IsNameAllowed(name)) {
        // Send takes only the message numbers, so the name has to be in the shared request before
        // the call.
        CreateCharacterRequest().Name = name;
        ManselSend(9, 2);
      } else {
        ManselNote("Name contains illegal words");
      }
      return;
    }
  }
  // The whole pool must be spent, so the six stats add up to 6 when the request is made.
  if (Page == 2 && StatPool > 0) return ManselNote("Stats pts not spent");
  if (Page == 3 && PasswordsRefused()) return;
  // With SkipPasswords set, leaving page 2 gives 3, which is past the last page, and the request
  // goes out. Without it page 3 is shown and the request waits for 4.
  ++Page;
  // The last page (stats without the password page) is shown too.
  if (Page <= (SkipPasswords ? 2 : 3)) return ShowPage();
  Page = 4;
  // Must come before Hide, which wipes the boxes the passwords are copied from.
  SendCreateRequest();
  Hide();
}

// The comparison with NPC names is exact, letter case included, and a match refuses the name
// before the screening is asked. Without an NPC table the screening alone decides.
bool TCw_mansel::IsNameAllowed(std::string_view Name) {
  namespace f = tables::npc_field;
  if (NpcTable) {
    for (uint32_t n = 0; n <= kManselNpcRecords; ++n)
      if (NpcTable->Record(n).Str(f::Name, f::NameCapacity) == Name) return false;
  }
  return links::Ask(CreateCharacterLinks().NameAllowed, true, Name);
}

void TCw_mansel::SendCreateRequest() {
  const auto& digits = Preview->Body->PattDigits;
  // Each code strings nine look digits together. The default colours of body type 1 give
  // 444,444,444 here and 444,444,222 below, the last three being digits 24 to 26.
  LookCode1 = ManselLookNumber(digits, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  LookCode2 = ManselLookNumber(digits, {9, 10, 11, 12, 13, 14, 24, 25, 26});
  TCreateCharacterRequest& q = CreateCharacterRequest();
  const THuman& body = *Preview->Body;
  q.Name = NameBox->Text;
  q.Model = BodyType;
  q.Style = body.LookVariant;
  // Only the low byte travels: a BodyPicture of 300 is sent as 44.
  q.StyleWord = uint8_t(body.BodyPicture & 0xFF);
  q.ColourCode1 = LookCode1;
  q.ColourCode2 = LookCode2;
  q.Element = Element;
  q.Stats = Stats;
  q.Personality = 0;
  // Without the password page no passwords travel (no filler stands in).
  q.NoPasswordStep = SkipPasswords ? 1 : 0;
  if (!SkipPasswords) {
    // Boxes 1 and 3 are confirmations that PasswordsRefused has already found equal to these two.
    q.Password = PasswordBoxes[0]->Text;
    q.SecondPassword = PasswordBoxes[2]->Text;
  }
  // The shared request holds the passwords in plain form, so it is wiped whether the send returns
  // or throws. The exception is then passed on to the caller.
  try {
    ManselSend(9, 1);
  } catch (...) {
    WipeCreateCharacterRequest();
    throw;
  }
  WipeCreateCharacterRequest();
}

void TCw_mansel::PrevPage() {
  // Going back from the first page, or after the request, leaves the form for the character
  // selection. Hiding first also wipes the passwords.
  if (Page == 0 || Page > 3) {
    Page = 0;
    Hide();
    ManselSend(63, 3);
    if (SelectCharacterForm) {
      SelectCharacterForm->Show();
      SelectCharacterForm->StartDoors(1);
    }
    return;
  }
  --Page;
  ShowPage();
}

// A point moves between the pool and a stat, here and in StatMinus, so their sum stays at 6. Both
// stop at 0, which keeps the unsigned counters from wrapping round.
void TCw_mansel::StatPlus(int32_t Index) {
  if (Index < 0 || Index >= int32_t(Stats.size()) || StatPool == 0) return;
  --StatPool;
  ++Stats[size_t(Index)];
}

void TCw_mansel::StatMinus(int32_t Index) {
  if (Index < 0 || Index >= int32_t(Stats.size()) || Stats[size_t(Index)] == 0) return;
  --Stats[size_t(Index)];
  ++StatPool;
}

void TCw_mansel::SelectElement(int32_t NewElement) {
  if (NewElement >= 1 && NewElement <= 4) Element = uint8_t(NewElement);
}

// Changes the figures' body only: the look digits and the chosen style stay as they are.
void TCw_mansel::SelectBody(uint8_t Type) {
  if (Type > 4) return;
  BodyType = Type;
  // The face follows the body so page 0 shows the chosen sex's face.
  Preview->Body->BodyType = Type;
  Preview->Face->BodyType = Type;
}

void TCw_mansel::ChangeStyle(int32_t Step) {
  THuman& body = *Preview->Body;
  // Type 0 has its styles in BodyPicture, while types 3 and 4 use LookVariant. Types 1 and 2 have
  // none and return without a change.
  if (BodyType == 0) {
    const int32_t count = RoleDrawer().PictureCount("001");
    if (count > 0) body.BodyPicture = uint16_t(ManselWrap(body.BodyPicture, Step, count));
    return;
  }
  if (BodyType != 3 && BodyType != 4) return;
  const int32_t count = RoleDrawer().PictureCount(BodyType == 3 ? "004h" : "005h");
  if (count <= 0) return;
  // LookVariant is stored in one byte, so the count is capped at 256: with 300 pictures the steps
  // run through 0 to 255 and then wrap.
  body.LookVariant = uint8_t(ManselWrap(body.LookVariant, Step, std::min(count, 256)));
  Preview->Face->LookVariant = body.LookVariant;
}

// The channels are read back from the figure so that stepping continues from the part's present
// colour, not from the levels of the part shown before.
void TCw_mansel::SelectColourPart(int32_t Part) {
  if (Part < 0 || Part > 4) return;
  ColourPart = uint8_t(Part);
  for (size_t i = 0; i < 3; ++i)
    Channels[i] = Preview->Body->PattDigits[size_t(kManselPartDigits[Part][i])];
}

// Levels stop at 0 and 9 without wrapping. The new level goes to the digit the part table names,
// so part 1 with channel 2 writes digit 8.
void TCw_mansel::ChangeChannel(int32_t Channel, int32_t Step) {
  if (Channel < 0 || Channel > 2) return;
  uint8_t& c = Channels[size_t(Channel)];
  if (Step > 0 && c < 9) ++c;
  if (Step < 0 && c > 0) --c;
  const int32_t digit = kManselPartDigits[ColourPart][Channel];
  Preview->Body->PattDigits[size_t(digit)] = c;
  // Body and Face are separate figures, so both need the digit or the face on page 0 would show
  // another colour than the body.
  Preview->Face->PattDigits[size_t(digit)] = c;
}

// Resets all look digits of both figures, not just those of the chosen part. Body type 1 alone
// gets the lower level 2 in the last part's digits.
void TCw_mansel::DefaultColours() {
  for (THuman* figure : {Preview->Body.get(), Preview->Face.get()}) {
    figure->PattDigits.fill(4);
    if (BodyType == 1)
      for (const size_t i : {24, 25, 26})
        figure->PattDigits[i] = 2;
  }
  Channels = {4, 4, 4};
}

// Enter walks down the boxes and acts as NextPage in the last one. If the form is still visible
// afterwards, as after a refusal, the focus returns to the first box.
void TCw_mansel::PasswordEnter(int32_t Box) {
  if (Box < 0 || Box > 3) return;
  if (Box < 3) return ManselFocus(PasswordBoxes[size_t(Box + 1)]);
  NextPage();
  if (Visible) ManselFocus(PasswordBoxes[0]);
}

void TCw_mansel::Paint() {
  TFq_FixedForm::Paint();
  // In the state after the request only the base form is painted.
  if (Page > 3) return;
  const TPoint at = AbsolutePos();
  // The preview stands at its place in the form wherever the form is.
  Preview->SetPosition(at.X + 323, at.Y + 136);
  if (Preview->Visible) Preview->Paint();
  switch (Page) {
    case 0: {
      THuman& face = *Preview->Face;
      // The face keeps its own screen position, which must be set before PaintFace so that it
      // follows the form when that is moved.
      face.ScreenX = at.X + kManselFaceX;
      face.ScreenY = at.Y + kManselFaceY;
      Preview->PaintFace();
      ManselPicture("icon_sexPatch", at.X + kManselSexMarkX, at.Y + kManselSexMarkY);
      break;
    }
    case 1:
      // Each level adds 12 pixels to a base of 1: level 0 gives 1, level 4 gives 49 and level 9
      // gives 109, so a bar at 0 still shows a sliver.
      for (size_t i = 0; i < 3; ++i)
        ManselBar(kManselBarPictures[i], Channels[i] * 108 / 9 + 1, at.X + kManselBarX,
                  at.Y + kManselBarY[i]);
      break;
    case 2:
      DrawNumberWithSet(at.X + kManselPoolX, at.Y + kManselPoolY, StatPool, kManselDigitSet, 11,
                        false, true);
      for (size_t row = 0; row < Stats.size(); ++row)
        DrawNumberWithSet(at.X + kManselStatX, at.Y + kManselStatY + kManselStatStep * int32_t(row),
                          Stats[row], kManselDigitSet, 11, false, true);
      break;
    default:
      break;
  }
}

// The step looks up ManselForm when it runs, not when it is registered, so the form may be created
// later.
void RegisterManselEntry(registration::StepRegistry& Entry) {
  Entry.Register("NewCharacterForm", [] {
    if (ManselForm) ManselForm->ResetForm();
  });
}
