/*
 * Takes a mercenary hire from the typed count to the sent request, and holds a siege-weapon window
 * that refuses to open. Message 104/10 shows the hire window, which zeroes its count boxes and
 * sends 39/20. A hire button runs Hire and CanHire and then asks for confirmation; once confirmed,
 * DoHire repeats the checks, packs kind and count into RequestBody and sends 39/21, whose builder
 * reads that body through the global window pointer. Stocks and hired totals are read live from
 * LocalPlayer and OrganManage, so painting and checking work from the same numbers.
 */
#include "features/guild/hire_mercenary_form.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/pattern.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "features/guild/guild_manage.h"
#include "features/guild/summon_mercenary_form.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "graphics/small_pictures.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/constant_tables.h"

TOrgHireMercenaryForm* HireMercenaryForm = nullptr;
TOrgMakeWpnForm* MakeWpnForm = nullptr;

namespace {

constexpr std::string_view kHireOwner = "siege hire";
constexpr uint32_t kHireWhite = 0xFFFFFF;
constexpr uint32_t kHireMinus = 255;
constexpr int32_t kHireShortMs = 1'000;
constexpr int32_t kHireLongMs = 1'500;
// Panels, count boxes, hire buttons and the pop-up are all shifted by this step, so the panels of
// kinds 1 and 2 start at 67 and 185.
constexpr int32_t kRowStep = 118;
constexpr int32_t kPopLineStep = 20;
// The pop-up's wash, TColor $00BBGGRR of red 102, green 155, blue 224.
constexpr uint32_t kPopWash = 0xE09B66;

// Indexed by kind, then resource, both from 1; row 0 and column 0 are fillers. One mercenary of
// kind 2 costs 80, 40 and 30. CanHire divides by these numbers, so the prices of kinds 1 and 2
// must stay above zero.
constexpr int32_t kMercenaryPrices[3][4] = {{0, 0, 0, 0}, {0, 30, 50, 20}, {0, 80, 40, 30}};
constexpr int32_t kWeaponPrices[4] = {0, 10, 100, 40};

TFq_FixedButton* HireButton(TFq_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y,
                            int32_t W, int32_t H) {
  auto* b = new TFq_FixedButton(Parent);
  b->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  b->Focusable = false;
  return b;
}

// Without a local player, or for a resource outside 1..3, the stock counts as 0, so a hire is
// refused and the window paints zeros.
int32_t GuildStock(uint8_t Resource) {
  return LocalPlayer && Resource >= 1 && Resource <= 3 ? LocalPlayer->GuildResources[Resource] : 0;
}

uint16_t HiredCount(uint8_t Kind) {
  return OrganManage && Kind >= 1 && Kind <= 2 ? OrganManage->MercenaryCounts[Kind] : 0;
}

// Zero has one digit and a minus sign is not counted: 0 gives 1 and 1200 gives 4.
int32_t DecimalDigits(int64_t Value) {
  int32_t digits = 1;
  for (int64_t v = Value < 0 ? -Value : Value; v >= 10; v /= 10)
    ++digits;
  return digits;
}

// Index 0 means no NPC. The row then still paints its icons and prices, but no figure or name.
tables::RecordView NpcRecordAt(uint16_t Index) {
  return NpcTable && Index != 0 ? NpcTable->Record(Index) : tables::RecordView{};
}

// The text of a count box as a number; -1 when it holds anything else.
int32_t CountOf(const TFq_Editor* Box) {
  // At most six digits keep the sum below 1,000,000, so it cannot overflow. An empty box is no
  // number either, which is why CountsChanged writes "0" into it before reading.
  if (!Box || Box->Text.empty() || Box->Text.size() > 6) return -1;
  int32_t value = 0;
  for (const char c : Box->Text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

int32_t MercenaryPrice(uint8_t Kind, uint8_t Resource) {
  if (Kind < 1 || Kind > 2 || Resource < 1 || Resource > 3) return 0;
  return kMercenaryPrices[Kind][Resource];
}

uint16_t MercenaryNpcId(uint8_t Kind) {
  return Kind == 1 || Kind == 2 ? MercenaryNpcIds.At(Kind) : 0;
}

// --- The pop-up ----------------------------------------------------------------------------

TRz_PopNpcInfoForm::TRz_PopNpcInfoForm(uint16_t ANpcRecord, uint8_t ARow)
    : NpcRecord(ANpcRecord), Row(ARow) {
  ClassTag = "TRz_PopNpcInfoForm";
  SetPicture("panel4", 0, 0, kWidth, 100, true, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  Visible = false;
}

// Gives eleven lines when the record's id is one of the two mercenary ids, the last being its
// description, and ten otherwise. Place computes the height from Lines and ExtraLines, so it has
// to run after this.
void TRz_PopNpcInfoForm::Fill() {
  namespace NF = tables::npc_field;
  const tables::RecordView r = NpcRecordAt(NpcRecord);
  Lines.clear();
  std::string head = "[" + r.Str(NF::Name, NF::NameCapacity);
  // The bracket and the name share 11 characters, so a head line is at most 12 long once it is
  // closed.
  if (head.size() > 11) head.resize(11);
  Lines.push_back(head + "]");
  Lines.push_back("Grade: " + std::to_string(r.U8(NF::Byte37)));
  Lines.push_back("Max HP:" + std::to_string(uint32_t(r.I32(38))));
  Lines.push_back("Max SP:" + std::to_string(uint32_t(r.I32(42))));
  Lines.push_back("STR:" + std::to_string(r.U16(NF::Str)));
  Lines.push_back("CON:" + std::to_string(r.U16(NF::Con)));
  Lines.push_back("INT:" + std::to_string(r.U16(NF::Int)));
  Lines.push_back("WIS:" + std::to_string(r.U16(NF::Wis)));
  Lines.push_back("AGI:" + std::to_string(r.U16(NF::Agi)));
  Lines.push_back("POW Energy:");
  const uint16_t id = r.U16(NF::Id);
  if (id == MercenaryNpcId(1)) Lines.push_back("Structure Damage: 2. Can pretrify enemies.");
  if (id == MercenaryNpcId(2)) Lines.push_back("Structure Damage: 4. Long attack range.");
  const int32_t last = int32_t(Lines.back().size());
  ExtraLines = 0;
  // Reserves rows of 16 characters, rounded up, for a last line that wraps. The description of
  // kind 1 has 42 characters: 42 / 16 is 2 and the remainder adds 1, so ExtraLines is 3.
  if (last > 16) ExtraLines = last / 16 + (16 * (last / 16) < last ? 1 : 0);
  Visible = true;
}

// Eleven lines and 3 extra rows make (11 + 3) * 20 + 8 = 288 pixels. Beside a hire window with
// right edge 503 and top 59, the pop-up of row 2 lands at left 506 and top 59 + 67 + 118 = 244.
void TRz_PopNpcInfoForm::Place(int32_t HireRight, int32_t HireTop) {
  const int32_t height = (int32_t(Lines.size()) + ExtraLines) * kPopLineStep + 8;
  int32_t left = HireRight + 3;
  int32_t top = HireTop + 67 + kRowStep * (Row - 1);
  // Pulls the pop-up back inside an 800 by 600 area; one 288 high can start no lower than 312.
  if (left + kWidth > 800) left = 800 - kWidth;
  if (top + height > 600) top = 600 - height;
  Left = left;
  Top = top;
  Width = kWidth;
  Height = height;
}

void TRz_PopNpcInfoForm::Paint() {
  if (FrameBuffer) {
    // The wash is 50 weaker than the panel alpha. Without the floor at 0, a panel alpha below 50
    // would wrap to a strong one in the byte cast.
    const int32_t alpha = std::max(0, int32_t(PanelAlpha) - 50);
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, Left, Top,
                   Width, Height, ColorToARGB(uint8_t(alpha), kPopWash));
  }
  TFq_Form::Paint();
  for (size_t k = 0; k < Lines.size(); ++k)
    Tju_Chinese::DrawText(Left + 10, Top + 10 + kPopLineStep * int32_t(k), 0, 0xFFFF, 0, 130,
                          kPopLineStep, Lines[k]);
}

// --- The row panel -------------------------------------------------------------------------

TRz_HireNPCInfo::TRz_HireNPCInfo(TFq_GrBasic* Parent, uint8_t AKind)
    : TFq_panel(Parent), Kind(AKind), Figure(std::make_unique<THuman>(-1)) {
  ClassTag = "TRz_HireNPCInfo";
  Left = 29;
  Top = 67 + kRowStep * (Kind - 1);
  Width = 153;
  Height = 53;
  HoverLook = false;
  // This is a record index, not an NPC id. The pop-up is given the same index, so row and pop-up
  // describe the same NPC.
  const uint16_t record = NpcTable ? NpcTable->IndexOf(MercenaryNpcId(Kind)) : 0;
  // The figure wears the NPC's four look numbers.
  if (const tables::RecordView r = NpcRecordAt(record); !r.Empty()) {
    namespace NF = tables::npc_field;
    // The looks go to parts 1 to 4 in the order of the list, so reordering it would dress the
    // wrong parts.
    int32_t part = 1;
    for (const uint16_t at : {NF::Look1, NF::Look2, NF::Look3, NF::Look4})
      SeparatePatt(Figure->PattDigits, r.I32(at), part++, 255);
  }
  for (uint8_t m = 1; m <= 3; ++m)
    ResourceIcons[m] = PicDB ? PicDB->IndexOrLoad("Icon_OrgSrc_" + std::to_string(m)) : -1;
  Pop = std::make_unique<TRz_PopNpcInfoForm>(record, Kind);
}

TRz_HireNPCInfo::~TRz_HireNPCInfo() = default;

void TRz_HireNPCInfo::Paint() {
  namespace NF = tables::npc_field;
  const TPoint at = AbsolutePos();
  for (uint8_t m = 1; m <= 3; ++m)
    if (PicDB && ResourceIcons[m] >= 0)
      PicDB->Draw(ResourceIcons[m], at.X + 47 * m - 45, at.Y + 36, true, 0);
  const tables::RecordView r = NpcRecordAt(Pop->NpcRecord);
  if (!r.Empty()) {
    Figure->Action = 0;
    Figure->ScreenX = at.X + 15;
    Figure->ScreenY = at.Y - 5;
    figure::DrawCreature(*Figure, r.U16(NF::SmallFigure), Figure->FrameSetForAction(0),
                         TDrawParams{1, 1, 255, 0, 255});
    Tju_Chinese::DrawText(at.X + 33, at.Y + 7, 0, kHireWhite, 0, 80, 16,
                          r.Str(NF::Name, NF::NameCapacity));
  }
  for (uint8_t m = 1; m <= 3; ++m)
    DrawMainInfoNumber(at.X + 47 * m - 27, at.Y + 39, MercenaryPrice(Kind, m), false);
  const TFq_Component* hire = Parent ? Parent->AsComponent() : nullptr;
  // The 153 and 53 repeat the panel's Width and Height from the constructor and have to change
  // with them; the edges count as inside.
  if (MouseInfo && hire && MouseInfo->x >= at.X && MouseInfo->x <= at.X + 153 &&
      MouseInfo->y >= at.Y && MouseInfo->y <= at.Y + 53) {
    // The order matters: Place needs the line count from Fill, and Paint draws at the position
    // Place has just set.
    Pop->Fill();
    const TPoint h = hire->AbsolutePos();
    Pop->Place(h.X + hire->Width, h.Y);
    Pop->Paint();
  } else {
    Pop->Visible = false;
  }
}

// --- The hire window -----------------------------------------------------------------------

TOrgHireMercenaryForm::TOrgHireMercenaryForm() {
  ClassTag = "TOrgHireMercenaryForm";
  SetPicture("Form_HireMerc", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, kWidth, kHeight);
  Visible = false;
  SmallCloseButton = HireButton(this, "Btn_Close_S_1", 184, 23, 17, 17);
  CloseButton = HireButton(this, "Btn_Close_1", 60, 452, 88, 25);
  for (TFq_FixedButton* b : {SmallCloseButton, CloseButton})
    b->OnLeftUp = [this] { Hide(); };
  // Slot 0 of the arrays stays null, so they may be indexed with kind 1 or 2 only.
  for (uint8_t kind = 1; kind <= 2; ++kind) {
    const int32_t d = kRowStep * (kind - 1);
    Rows[kind] = new TRz_HireNPCInfo(this, kind);
    TFq_Editor* box = NewTextField(this, 81, 126 + d, 36, 13, kHireWhite);
    // Four characters still admit 1000 to 9999, so CountsChanged has to bring the value down to
    // kMaxCount.
    box->SetMaxLength(4);
    box->SetInputFilter(1);
    box->SetAlignment(2);
    box->SetText("0");
    box->OnChange = [this] { CountsChanged(); };
    CountBoxes[kind] = box;
    HireButtons[kind] = HireButton(this, "Btn_Hire", 78, 145 + d, 56, 21);
    HireButtons[kind]->OnLeftUp = [this, kind] { Hire(kind); };
  }
}

int32_t TOrgHireMercenaryForm::BoxValue(uint8_t Kind) const {
  return CountOf(CountBoxes[Kind]);
}

void TOrgHireMercenaryForm::ResetCounts(uint8_t Kind) {
  for (uint8_t kind = 1; kind <= 2; ++kind) {
    if (Kind != 0 && Kind != kind) continue;
    CountBoxes[kind]->SetText("0");
    // Set after the box, so the count ends at 0 whatever a change report from SetText did to it.
    Counts[kind] = 0;
  }
}

// The boxes are zeroed first, so a count left from an earlier visit cannot be hired by accident.
// The right read here just locks the boxes; Hire and DoHire ask for it again, as it may change
// while the window is open.
void TOrgHireMercenaryForm::Show() {
  ResetCounts(0);
  TFq_FixedForm::Show();
  if (FConnect) FConnect->Send(39, 20, 0);
  const bool may = OwnMercenaryRight();
  for (uint8_t kind = 1; kind <= 2; ++kind)
    CountBoxes[kind]->ReadOnly = !may;
}

void TOrgHireMercenaryForm::CountsChanged() {
  // Writing a box's text may report a change again.
  if (inChange_) return;
  // Without this guard the SetText calls below could re-enter the method. The pass turns "" and
  // "-5" into "0", "007" into "7" and "1500" into "999", and copies the values to Counts.
  inChange_ = true;
  for (uint8_t kind = 1; kind <= 2; ++kind) {
    TFq_Editor* box = CountBoxes[kind];
    if (box->Text.empty() || box->Text[0] == '-') box->SetText("0");
    const int32_t value = BoxValue(kind);
    if (value < 0) break;
    Counts[kind] = uint16_t(std::min<int32_t>(value, kMaxCount));
    if (std::to_string(Counts[kind]) != box->Text) box->SetText(std::to_string(Counts[kind]));
  }
  inChange_ = false;
}

// Kind must be 1 or 2, which Hire has checked; for another kind the price would be 0 and the
// division below would fail.
bool TOrgHireMercenaryForm::CanHire(uint8_t Kind) {
  const int32_t count = BoxValue(Kind);
  if (count >= 1000) {
    ShowTimedMessage("Max number reached", kHireLongMs);
    return false;
  }
  // Hired and new mercenaries together stay below 1000: with 600 hired, 399 more pass and 400 are
  // refused.
  if (count + HiredCount(Kind) >= 1000) {
    ShowTimedMessage("Total number is above max", kHireLongMs);
    return false;
  }
  // Whole division tells how many the stock pays for: 100 of a resource priced 30 covers 3, so a
  // count of 4 is refused.
  for (uint8_t m = 1; m <= 3; ++m)
    if (GuildStock(m) / MercenaryPrice(Kind, m) < count) {
      ShowTimedMessage("Low resource", kHireShortMs);
      return false;
    }
  return true;
}

// The product is taken in 64 bits so that it cannot overflow. Five of kind 2 need 400, 200 and
// 150.
bool TOrgHireMercenaryForm::HaveResources(uint8_t Kind, int32_t Count) {
  for (uint8_t m = 1; m <= 3; ++m)
    if (int64_t(GuildStock(m)) < int64_t(Count) * MercenaryPrice(Kind, m)) return false;
  return true;
}

void TOrgHireMercenaryForm::Hire(uint8_t Kind) {
  if (Kind < 1 || Kind > 2) return;
  if (!OwnMercenaryRight()) {
    ShowTimedMessage("Mercenaries permission required", kHireShortMs);
    return;
  }
  if (BoxValue(Kind) < 1) {
    ShowTimedMessage("Enter amount", kHireShortMs);
    return;
  }
  if (!CanHire(Kind)) return;
  // The callbacks take no argument, so the kind has to be stored before the box is shown.
  PendingKind = Kind;
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Resources can't be restored after hiring. Sure?", true, [this] { DoHire(); },
        [this] { CancelHire(); }, false);
}

// The confirmation may come much later than the click, so right, count and stock are read again
// instead of being carried over from Hire.
void TOrgHireMercenaryForm::DoHire() {
  RequestBody.clear();
  if (!OwnMercenaryRight() || PendingKind < 1 || PendingKind > 2) return;
  const uint8_t kind = PendingKind;
  const int32_t value = BoxValue(kind);
  if (value < 0) return;
  Counts[kind] = uint16_t(std::min<int32_t>(value, kMaxCount));
  if (!HaveResources(kind, Counts[kind])) return;
  // Three bytes: the kind, then the count with its low byte first. 300 of kind 2 gives 2, 0x2C,
  // 0x01.
  RequestBody = {char(kind), char(Counts[kind] & 0xFF), char(Counts[kind] >> 8)};
  if (FConnect) FConnect->Send(39, 21, 0);
  ResetCounts(kind);
  PendingKind = 0;
  // The 39/21 builder adds nothing while the body is empty, so a hire already sent cannot go out
  // again with a later request.
  RequestBody.clear();
}

void TOrgHireMercenaryForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  for (uint8_t k = 1; k <= 2; ++k)
    Tju_Chinese::DrawText12(at.X + 53 * k + 6, at.Y + 330, 0, kHireWhite, 0, 100, 12,
                            "x" + std::to_string(HiredCount(k)));
  int32_t digits = 1;
  for (uint8_t m = 1; m <= 3; ++m) {
    DrawMainInfoNumber(at.X + 62, at.Y + 349 + 22 * m, GuildStock(m), false);
    digits = std::max(digits, DecimalDigits(GuildStock(m)));
  }
  const int32_t one = std::max(0, BoxValue(1)), two = std::max(0, BoxValue(2));
  if (one <= 0 && two <= 0) return;
  // The costs start to the right of the widest stock number, so all three line up. Stocks of 1200,
  // 90 and 5 give 4 digits and a shift of 29.
  const int32_t w = 6 * digits + 5;
  for (uint8_t m = 1; m <= 3; ++m) {
    const int32_t y = at.Y + 349 + 22 * m;
    // Both boxes are summed: 3 of kind 1 and 2 of kind 2 cost 90 + 160 = 250 of resource 1.
    const int64_t cost = int64_t(one) * MercenaryPrice(1, m) + int64_t(two) * MercenaryPrice(2, m);
    Tju_Chinese::DrawText12(at.X + 62 + w, y, 0, kHireMinus, 0, 20, 12, "-");
    DrawColouredNumber(1, at.X + 62 + w + 5, y, int32_t(std::min<int64_t>(cost, INT32_MAX)), false);
  }
}

// --- The closed siege-weapon window -----------------------------------------------------

TRz_MakeWpnInfo::TRz_MakeWpnInfo(TFq_GrBasic* Parent) : TFq_panel(Parent) {
  ClassTag = "TRz_MakeWpnInfo";
  Left = 29;
  Top = 67;
  Width = 153;
  Height = 53;
  HoverLook = false;
}

void TRz_MakeWpnInfo::Paint() {
  const TPoint at = AbsolutePos();
  for (int32_t m = 1; m <= 3; ++m)
    DrawMainInfoNumber(at.X + 47 * m - 27, at.Y + 39, kWeaponPrices[m], false);
}

TOrgMakeWpnForm::TOrgMakeWpnForm() {
  ClassTag = "TOrgMakeWpnForm";
  constexpr int32_t w = TOrgHireMercenaryForm::kWidth, h = TOrgHireMercenaryForm::kHeight;
  SetPicture("Form_OrgMakeWpn", (int32_t(ScreenWidth) - w) / 2, (int32_t(ScreenHeight) - h) / 2, w,
             h, false, 0, 0, w, h);
  Visible = false;
  for (TFq_FixedButton* b : {HireButton(this, "Btn_Close_S_1", 184, 23, 17, 17),
                             HireButton(this, "Btn_Close_1", 60, 452, 88, 25)})
    b->OnLeftUp = [this] { Hide(); };
  Row = new TRz_MakeWpnInfo(this);
  CountBox = NewTextField(this, 81, 126, 36, 13, kHireWhite);
  CountBox->SetMaxLength(4);
  CountBox->SetInputFilter(1);
  CountBox->SetAlignment(2);
  CountBox->SetText("0");
  HireButton(this, "Btn_Make", 78, 145, 56, 21)->OnLeftUp = [] {
    ShowTimedMessage("Closed this week", kHireShortMs);
  };
}

// Leaves out TFq_FixedForm::Show, which the hire window calls; the player sees just the message,
// the same one the make button gives.
void TOrgMakeWpnForm::Show() {
  Count = 0;
  CountBox->SetText("0");
  ShowTimedMessage("Closed this week", kHireShortMs);
  Hide();
}

void TOrgMakeWpnForm::Paint() {
  TFq_FixedForm::Paint();
}

void RegisterWindowClasses_hireMercenary(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOrgHireMercenaryForm", registration::WindowClass<TOrgHireMercenaryForm>(
                                                   "features/guild", {&HireMercenaryForm}));
  Factories.AddWindow("TOrgMakeWpnForm",
                      registration::WindowClass<TOrgMakeWpnForm>("features/guild", {&MakeWpnForm}));
}

// The global pointers start as null, so each handler tests its window before showing it.
void RegisterHireMercenaryMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.on(
      104, 9,
      [](std::string_view) {
        if (MakeWpnForm) MakeWpnForm->Show();
      },
      kHireOwner);
  Handlers.on(
      104, 10,
      [](std::string_view) {
        if (HireMercenaryForm) HireMercenaryForm->Show();
      },
      kHireOwner);
  Builders.on(
      39, 20, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(39, 20).take()); },
      kHireOwner);
  Builders.on(
      39, 21,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!HireMercenaryForm || HireMercenaryForm->RequestBody.empty()) return;
        out.add(net::Body(39, 21).bytes(HireMercenaryForm->RequestBody).take());
      },
      kHireOwner);
}
