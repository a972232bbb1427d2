/*
 * Lets the player pick the ring or the fixed command bar and switch fast move on or off, and keeps
 * both in a binary file per character. Loading runs from the file through ReadMethodButtonFile
 * into the bar's layout, places and anchors; Confirm goes the other way and writes before it
 * applies. FastMove() is shared by both paths: Applied is the setting loaded or confirmed, Ticked
 * only what the window shows. Show must copy Applied into Ticked, because closing without OK
 * leaves the tick as last clicked.
 */
#include "battle/ui/method_btn_form.h"

#include <array>
#include <cstring>
#include <string>

#include "battle/rules/fast_move.h"
#include "battle/ui/battle_main_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/registration.h"
#include "player/player.h"

TOq_MethodBtn* MethodBtnForm = nullptr;

namespace {

constexpr size_t kPlaceBytes = 8;
// One layout byte, 14 places of two 4-byte numbers, and one fast-move byte.
constexpr size_t kFileBytes = 1 + TGY_BattleMainForm::kButtons * kPlaceBytes + 1;  // 114
// Anything longer is not a layout file; only its first 114 bytes are read.
constexpr uint64_t kReadLimit = 64 * 1024;

TFq_FixedButton* NewButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y,
                           int32_t W, int32_t H) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  b->Focusable = false;
  return b;
}

// Passing Left and Top back in keeps the box where the constructor put it; only the picture
// changes.
void SetMark(TFq_FixedButton& b, bool Checked) {
  b.SetPicture(Checked ? "btn_Check_1" : "btn_UnCheck_1", b.Left, b.Top, 16, 16, true, 0, 0, 16,
               16);
}

// Each byte is widened to unsigned before its shift, so a high last byte cannot overflow a signed
// int. Bytes 2C 01 00 00 give 300, and four FF bytes give -1.
int32_t LittleI32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                 uint32_t(p[3]) << 24);
}

// The inverse of LittleI32, lowest byte first: -2 is written as FE FF FF FF.
void PutI32(std::string& out, int32_t v) {
  for (int32_t k = 0; k < 4; ++k)
    out.push_back(char(uint32_t(v) >> (8 * k) & 0xFF));
}

}  // namespace

std::string MethodButtonFileName(uint32_t CharId) {
  return "user\\" + std::to_string(CharId) + "MethodBtn";
}

// Size decides how much is known. 9 bytes give the layout, one place and FastMove 0; 12 bytes give
// the same place, but the 3 left over are a cut place, so FastMove stays -1. A full 114 bytes give
// 14 places and take fast move from Data[113].
TMethodButtonFile ReadMethodButtonFile(const uint8_t* Data, size_t Size) {
  TMethodButtonFile f;
  if (Size == 0) return f;  // the first read fails: nothing is taken
  f.HasLayout = true;
  f.Layout = Data[0];
  size_t at = 1;
  for (int32_t i = 1; i <= TGY_BattleMainForm::kButtons && at < Size; ++i) {
    // A place cut short ends the reading where it stands.
    if (Size - at < kPlaceBytes) return f;
    f.Places.emplace_back(LittleI32(Data + at), LittleI32(Data + at + 4));
    at += kPlaceBytes;
  }
  f.FastMove = at < Size && Data[at] == 1 ? 1 : 0;
  return f;
}

// --- The bar's side ---------------------------------------------------------------

void TGY_BattleMainForm::LoadMethodButtons() {
  // Applied first, so that the ring stands when there is no player or no file, and so that the
  // stored places below have something to be compared with.
  ApplyLayout(1, 0);
  if (!LocalPlayer) return;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(MethodButtonFileName(LocalPlayer->Id), bytes, kReadLimit)) return;
  const TMethodButtonFile f = ReadMethodButtonFile(bytes.data(), bytes.size());
  // The layout byte is kept as stored; the places stay those of the ring.
  if (f.HasLayout) FLayout = f.Layout;
  // Places counts from 0 and FButtonPos from 1, hence the i + 1.
  for (size_t i = 0; i < f.Places.size(); ++i) {
    const TPoint p{f.Places[i].first, f.Places[i].second};
    TPoint& now = FButtonPos[i + 1];
    // A file holding just the ring's own places leaves the anchors alone; a single differing place
    // clears the anchors of all the buttons.
    if (p.X == now.X && p.Y == now.Y) continue;
    now = p;
    // A moved button no longer fans out.
    FButtonAnchor.fill(TPoint{0, 0});
  }
  // -1 means the file broke off early, and the setting in force is kept.
  if (f.FastMove >= 0) FastMove().Applied = uint8_t(f.FastMove);
}

// --- The window ---------------------------------------------------------------------

TOq_MethodBtn::TOq_MethodBtn() {
  ClassTag = "TOq_MethodBtn";
  SetPicture("Form_SelectMethodBtn_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2,
             kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  FCloseMark = NewButton(this, "Btn_Close_S_1", 231, 23, 17, 17);
  FCloseMark->OnLeftUp = [this] { Hide(); };
  FCloseButton = NewButton(this, "Btn_Close_2", 136, 317, 67, 25);
  FCloseButton->OnLeftUp = [this] { Hide(); };
  FOkButton = NewButton(this, "Btn_OK_2", 55, 317, 67, 25);
  FOkButton->OnLeftUp = [this] { Confirm(); };
  FRingMark = NewButton(this, "btn_Check_1", 27, 53, 16, 16);
  // The tags must stay 1 and 2: LayoutChoiceClick takes 1 as the ring and anything else as the
  // fixed bar.
  FRingMark->Tag = 1;
  FFixedMark = NewButton(this, "btn_UNCheck_1", 27, 162, 16, 16);
  FFixedMark->Tag = 2;
  for (TFq_FixedButton* mark : {FRingMark, FFixedMark})
    mark->OnLeftUpTag = [this](int32_t Tag) { LayoutChoiceClick(Tag); };
  FFastMoveMark = NewButton(this, "btn_Check_1", 27, 281, 16, 16);
  FFastMoveMark->OnLeftUp = [this] { FastMoveClick(); };
}

TOq_MethodBtn::~TOq_MethodBtn() {
  // The pointer is cleared only if it still names this window, so a newer one stays registered.
  if (MethodBtnForm == this) MethodBtnForm = nullptr;
}

void TOq_MethodBtn::Show() {
  TFq_FixedForm::Show();
  // Without a bar the ring is offered; any stored layout other than 1 shows as fixed.
  FChoiceRing = !BattleMainForm || BattleMainForm->FLayout == 1;
  FastMove().Ticked = FastMove().Applied;
  RefreshChoices();
}

void TOq_MethodBtn::Paint() {
  TFq_FixedForm::Paint();
  // Redrawn from Ticked at each paint, which is why FastMoveClick only flips the value and
  // refreshes nothing.
  SetMark(*FFastMoveMark, FastMove().Ticked != 0);
}

void TOq_MethodBtn::LayoutChoiceClick(int32_t Tag) {
  FChoiceRing = Tag == 1;
  RefreshChoices();
}

void TOq_MethodBtn::RefreshChoices() {
  SetMark(*FRingMark, FChoiceRing);
  SetMark(*FFixedMark, !FChoiceRing);
}

void TOq_MethodBtn::FastMoveClick() {
  FastMove().Ticked = FastMove().Ticked != 0 ? 0 : 1;
}

void TOq_MethodBtn::Confirm() {
  const uint8_t layout = FChoiceRing ? 1 : 2;
  // The places in force now; the chosen layout is applied after the write.
  std::string out;
  out.reserve(kFileBytes);
  out.push_back(char(layout));
  for (int32_t i = 1; i <= TGY_BattleMainForm::kButtons; ++i) {
    const TPoint p = BattleMainForm ? BattleMainForm->FButtonPos[size_t(i)] : TPoint{0, 0};
    PutI32(out, p.X);
    PutI32(out, p.Y);
  }
  // Ticked is written, not Applied, which still holds the old setting until the end of this
  // method.
  out.push_back(char(FastMove().Ticked != 0 ? 1 : 0));
  if (LocalPlayer) {
    // A failed write keeps the old file and is not told; the choice applies.
    platform::CreateDir("user");
    platform::WriteFileAtomic(MethodButtonFileName(LocalPlayer->Id), out.data(), out.size());
  }
  if (BattleMainForm) BattleMainForm->ApplyLayout(layout, 0);
  FastMove().Applied = FastMove().Ticked;
  Hide();
}

// --- Registration ----------------------------------------------------------------------

void RegisterWindowClasses_methodButtons(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOq_MethodBtn",
                      registration::WindowClass<TOq_MethodBtn>("battle", {&MethodBtnForm}));
}

void RegisterMethodButtonsEntry(registration::StepRegistry& Entry) {
  Entry.Register("BattleMethodButtons", [] {
    if (BattleMainForm) BattleMainForm->LoadMethodButtons();
  });
}
