/*
 * Shows a house's message board of five rows and lets players write, replace and delete entries.
 * Message 72/1 fills Entries, which Paint draws. A click goes through RowAt to SelectEntry, which
 * checks the player's rights and moves the one shared editor onto the row. OkClick and DeleteClick
 * then put the row number, and for OK the text, into RequestText and send 72/2 or 72/3, where the
 * builders add the house owner's id in front. EditingRow and SelectedRow carry the state between
 * clicks, 0 meaning none, and ResetEditing returns both to it.
 */
#include "features/housing/black_board_form.h"

#include <cmath>
#include <string>

#include "features/housing/utensil_manage.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/chat_archive.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/word_lists.h"

Zi_BlackBoardForm* BlackBoardForm = nullptr;

namespace {
namespace black_board {

constexpr const char* kOwner = "features/housing blackboard";
constexpr int32_t kWidth = 409;
constexpr int32_t kHeight = 348;
constexpr int32_t kRowLeft = 31, kRowTop = 53, kRowWidth = 383, kRowPitch = 45;
// The texts stand 46 pixels apart, one more than the click rows.
constexpr int32_t kTextPitch = 46;
constexpr uint32_t kYellow = 0xFFFF;
constexpr uint32_t kRed = 0xFF;
constexpr uint32_t kHoverColour = 0xFEFA9E;  // red 158, green 250, blue 254
constexpr uint8_t kHoverAlpha = 80;
// The labels in the game's code page (Big5): "author:" and "text:".
constexpr const char* kAuthorLabel =
    "\xAF"
    "d\xA8\xA5\xAA\xCC\xA1G";
// The literal is split before the "e" because a hex escape swallows every hex digit that follows,
// so "\xAEe" would be read as one oversized escape. The "d" in kAuthorLabel is split off for the
// same reason.
constexpr const char* kTextLabel =
    "\xA4\xBA\xAE"
    "e\xA1G";
constexpr const char* kEditLabel = "Item: ";

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h, TFq_GrBasic::Hook action) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

// Matches the exact bytes anywhere in the text, so a listed word inside a longer one counts too.
// Empty list entries are skipped because find would report them in every text.
bool Swears(const std::string& text) {
  for (const std::string_view word : ForbiddenWords)
    if (!word.empty() && text.find(word) != std::string::npos) return true;
  return false;
}

// A length-prefixed text of the board; a length past the body stops the read.
std::string ReadText(net::Reader& r, size_t limit) {
  const uint32_t n = r.u32();
  if (n > r.remaining()) throw net::RangeError("blackboard text past the body");
  std::string s = r.bytes(n);
  // A text over the limit has already been read at this point and is only replaced by an empty
  // one, so the reader stands at the next field either way.
  return n >= 1 && n <= limit ? s : std::string();
}

}  // namespace black_board
}  // namespace

Zi_BlackBoardForm::Zi_BlackBoardForm() {
  namespace b = black_board;
  ClassTag = "Zi_BlackBoardForm";
  SetPicture("Form_BlackBoard_1", (int32_t(ScreenWidth) - b::kWidth) / 2,
             (int32_t(ScreenHeight) - b::kHeight) / 2, b::kWidth, b::kHeight, false, 0, 0, 0, 0);
  b::Button(this, "Btn_Close_S_1", 387, 23, 17, 17, [this] { Hide(); });
  b::Button(this, "Btn_Close_1", 165, 320, 88, 25, [this] { Hide(); });
  OkButton = b::Button(this, "Btn_OK_2", 88, 284, 70, 25, [this] { OkClick(); });
  CancelButton = b::Button(this, "Btn_Cancel_s", 175, 284, 70, 25, [this] { CancelClick(); });
  DeleteButton = b::Button(this, "Btn_Delete_1", 262, 284, 67, 25, [this] { DeleteClick(); });
  Editor = new TFq_Editor(this);
  Editor->SetPicture("", 0, 0, 0, 0, false, 0, 0, 0, 0);
  Editor->SetColor(b::kYellow);
  Editor->SetMaxLength(int32_t(kTextBytes));
  Editor->Focusable = true;
  // Has to follow the creation of the editor and the three buttons, since it uses all four.
  ResetEditing();
  Visible = false;
}

Zi_BlackBoardForm::~Zi_BlackBoardForm() {
  if (BlackBoardForm == this) BlackBoardForm = nullptr;
}

void Zi_BlackBoardForm::ResetEditing() {
  EditingRow = 0;
  SelectedRow = 0;
  // A zero size takes the editor off the board without destroying it; SelectEntry gives it a size
  // again.
  Editor->SetPicture("", 0, 0, 0, 0, false, 0, 0, 0, 0);
  Editor->Clear();
  OkButton->Visible = false;
  CancelButton->Visible = false;
  DeleteButton->Visible = false;
}

void Zi_BlackBoardForm::Show() {
  TFq_FixedForm::Show();
  OkButton->Visible = false;
  CancelButton->Visible = false;
  DeleteButton->Visible = false;
}

void Zi_BlackBoardForm::Hide() {
  TFq_FixedForm::Hide();
  ResetEditing();
}

void Zi_BlackBoardForm::CancelClick() {
  ResetEditing();
}

// Takes screen coordinates and returns 0 outside the rows. Lower bounds belong to a row and upper
// ones do not: with the window at Y 100, row 1 covers 153 to 197 and 198 is already row 2.
int32_t Zi_BlackBoardForm::RowAt(int32_t X, int32_t Y) const {
  namespace b = black_board;
  const TPoint o = AbsolutePos();
  for (int32_t n = 1; n <= kRows; ++n) {
    const int32_t top = o.Y + b::kRowTop + (n - 1) * b::kRowPitch;
    if (X >= o.X + b::kRowLeft && X < o.X + b::kRowLeft + b::kRowWidth && Y >= top &&
        Y < top + b::kRowPitch)
      return n;
  }
  return 0;
}

void Zi_BlackBoardForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  if (const int32_t row = RowAt(X, Y); row != 0) SelectEntry(row);
}

// Authorship is decided by name, while IsHouseOwner compares ids. Row is used as an index
// unchecked and must lie within Entries.
bool Zi_BlackBoardForm::IsOwn(int32_t Row) const {
  return LocalPlayer && Entries[size_t(Row)].Author == LocalPlayer->Name;
}

bool Zi_BlackBoardForm::IsHouseOwner() {
  return LocalPlayer && UtensilManage && UtensilManage->OwnerId == LocalPlayer->Id;
}

void Zi_BlackBoardForm::SelectEntry(int32_t Row) {
  namespace b = black_board;
  if (Row < 1 || Row > kRows) return;
  // While a row is being edited, clicks on rows are refused, so a half-written text cannot move to
  // another row.
  if (EditingRow != 0) return ShowTimedMessage("Still comments in editor", 1000);
  const bool taken = !Entries[size_t(Row)].Author.empty();
  if (taken && !IsOwn(Row) && !IsHouseOwner()) return ShowTimedMessage("You're not author", 1000);
  OkButton->Visible = false;
  CancelButton->Visible = false;
  DeleteButton->Visible = taken;
  SelectedRow = Row;
  // The owner may delete another player's message but not overwrite it.
  if (taken && !IsOwn(Row)) return;
  OkButton->Visible = true;
  CancelButton->Visible = true;
  EditingRow = Row;
  // Follows the pitch of the texts, not of the click rows: row 3 puts the editor at 66 + 2 * 46 =
  // 158.
  Editor->SetPicture("", 208, 66 + (Row - 1) * b::kTextPitch, 180, 23, false, 0, 0, 0, 0);
  if (InputDevice) InputDevice->SetFocusObject(Editor);
}

void Zi_BlackBoardForm::OkClick() {
  RequestText.clear();
  if (EditingRow == 0) return;
  const std::string text = Editor->Text;
  if (text.empty()) return ShowTimedMessage("Enter message", 1000);
  if (black_board::Swears(text)) return ShowTimedMessage("Don't swear!", 2000);
  // The first byte is the row and the rest is the text, with no length: row 2 with "hi" gives 02
  // 68 69.
  RequestText = std::string(1, char(EditingRow)) + text;
  if (FConnect) FConnect->Send(72, 2, 0);
  // Resetting empties the editor but not RequestText, which the builder still needs.
  ResetEditing();
}

void Zi_BlackBoardForm::DeleteClick() {
  if (EditingRow != 0 && EditingRow != SelectedRow)
    return ShowTimedMessage("Still comments in editor", 1000);
  if (SelectedRow == 0) return ShowTimedMessage("Select message first", 1000);
  // The rights are tested again here, because the entry may have been replaced by a new list since
  // it was selected.
  if (!IsOwn(SelectedRow) && !IsHouseOwner()) return ShowTimedMessage("You're not author", 1000);
  RequestText = std::string(1, char(SelectedRow));
  if (FConnect) FConnect->Send(72, 3, 0);
  ResetEditing();
}

// Minor 2 answers a write and only brings a notice; minor 1 carries the list. The list replaces
// the board as a whole: all rows are emptied first, so a row the message does not name ends up
// blank.
void Zi_BlackBoardForm::RevBlackBoard(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t minor = r.minor();
  if (minor == 2) {
    if (r.u8() == 1) ShowTimedMessage("Already present", 1000);
    return;
  }
  if (minor != 1) return;
  for (size_t n = 1; n <= kRows; ++n)
    Entries[n] = TEntry{};
  // Positions count from the major, which the payload lacks: the loop stops
  // before the body's last byte.
  while (r.pos() < Payload.size()) {
    const uint8_t row = r.u8();
    // A zero row number is a single byte with no entry behind it, so reading goes on with the next
    // byte.
    if (row == 0) continue;
    // Stops a bad number before it is used as an index. Rows read earlier in the message keep
    // their new content.
    if (row > kRows) throw net::RangeError("blackboard row above 5");
    TEntry& e = Entries[row];
    e.Author = black_board::ReadText(r, kNameBytes);
    r.need(8);
    e.Time = r.f64();
    e.Text = black_board::ReadText(r, kTextBytes);
  }
}

void Zi_BlackBoardForm::PaintHover() {
  namespace b = black_board;
  if (!InputDevice || !FrameBuffer) return;
  const TPoint mouse = InputDevice->GetMousePos();
  const int32_t row = RowAt(mouse.X, mouse.Y);
  if (row == 0) return;
  const TPoint o = AbsolutePos();
  // The frame buffer has 16 bits per pixel, so a line is twice the width in bytes: 1600 at 800
  // pixels.
  FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2,
                 o.X + b::kRowLeft, o.Y + b::kRowTop + (row - 1) * b::kRowPitch, b::kRowWidth,
                 b::kRowPitch, ColorToARGB(b::kHoverAlpha, b::kHoverColour));
}

void Zi_BlackBoardForm::Paint() {
  namespace b = black_board;
  if (!Visible) return;
  TFq_FixedForm::Paint();
  // Drawn after the background and before the texts, so the translucent bar never covers the
  // writing.
  PaintHover();
  const TPoint o = AbsolutePos();
  const double now = Now();
  const auto line = [&](int32_t x, int32_t y, uint32_t colour, const std::string& s) {
    Tju_Chinese::DrawText(x, y, 0, colour, 0, Tju_Chinese::kOneLine, 16, s);
  };
  for (int32_t n = 1; n <= kRows; ++n) {
    const TEntry& e = Entries[size_t(n)];
    const int32_t t = o.Y + b::kRowTop + (n - 1) * b::kTextPitch;
    if (!e.Author.empty()) {
      // Times are counted in days. The absolute difference also turns an entry red if its time
      // lies that far ahead of the local clock.
      const uint32_t colour = std::fabs(now - e.Time) >= kRedAfterDays ? b::kRed : b::kYellow;
      line(o.X + 31, t, colour, ShortDateTimeText(e.Time));
      line(o.X + 230, t, colour, b::kAuthorLabel + e.Author);
      // The row being edited shows only the label, since the editor stands where the old text
      // would be.
      line(o.X + 164, t + 17, colour,
           n == EditingRow ? std::string(b::kEditLabel) : b::kTextLabel + e.Text);
    } else if (n == EditingRow && LocalPlayer) {
      // An empty row being edited previews the entry with the player's own name and the current
      // time.
      line(o.X + 31, t, b::kYellow, ShortDateTimeText(now));
      line(o.X + 230, t, b::kYellow, b::kAuthorLabel + LocalPlayer->Name);
      line(o.X + 164, t + 17, b::kYellow, b::kEditLabel);
    }
  }
}

void RegisterBlackBoardMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.onMajor(
      72,
      [](std::string_view payload) {
        if (BlackBoardForm) BlackBoardForm->RevBlackBoard(payload);
      },
      black_board::kOwner);
  for (const uint8_t minor : {2, 3})
    Builders.on(
        72, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          // The owner's id comes from the furniture manager, so both objects must exist or no body
          // is added.
          if (!BlackBoardForm || !UtensilManage) return;
          out.add(net::Body(72, minor)
                      .u32(UtensilManage->OwnerId)
                      .bytes(BlackBoardForm->RequestText)
                      .take());
        },
        black_board::kOwner);
}

void RegisterWindowClasses_blackBoard(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Zi_BlackBoardForm", registration::WindowClass<Zi_BlackBoardForm>(
                                               "features/housing", {&BlackBoardForm}));
}
