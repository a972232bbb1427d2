// Every window the window table makes, shown in the demo world one after
// the other: it lies inside the screen, its controls inside it, its buttons
// and fields apart from each other, and each caption inside its button,
// including the word a sample picture carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo_server_start.h"
#include "graphics/pic_db.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "tests/e2e/e2e_client.h"

namespace {

using E2eWindowLayout = e2e::ClientFixture;

// How far a control may stand over an edge, or two controls over each
// other, before it counts: the sample's frames have 2-pixel rims that a
// control meeting them may cover.
constexpr int32_t kTolerance = 2;

// Layouts the checks would flag that stay as they are, each with its
// reason: "Class" for a whole window, "Class/control" for a control named by
// its picture (or, without one, its class tag), "*/control" in any window.
struct TLayoutExemption {
  // Matched whole and case-sensitively by Exempt. A plain class name does not cover longer names:
  // "TCatchDollForm" leaves "TCatchDollForm2" to an entry of its own.
  const char* What;
  // Read by no check; it is there for whoever must decide whether the entry still holds.
  const char* Why;
};
// The order of the entries has no effect, since the first match and a later one give the same
// answer. A "Class" entry drops the window before its own edges are looked at. A "Class/control"
// entry drops the control's edges, its caption, everything nested in it and its overlaps with its
// siblings, so prefer the narrower form where one control is the reason.
constexpr TLayoutExemption kExemptions[] = {
    // Windows the game makes but never shows.
    {"TWk_TradeMenu", "never shown: the item trade runs in the trade window"},
    {"TWk_VenderMenu", "never shown: stalls are set up in the stall windows"},
    {"TWk_BuyVenderMenu", "never shown: stalls are bought from in the stall windows"},
    {"TWk_BeeMenu", "never shown"},
    {"TWk_RidingMenu", "never shown: the ride question is asked in the message box"},
    {"TQo_DebugMenu", "the developers' debug menu: its captions outgrow its 56-pixel buttons"},
    {"TIy_TestForm", "the developers' module bar: its captions outgrow its 56-pixel buttons"},
    {"TWk_ThingMenu", "the developers' item list: \"Turn off\" outgrows its 60-pixel button"},
    {"TGoldForm", "the developers' gold panel: its captions outgrow its 71-pixel buttons"},
    {"TBq_ComputerForm1",
     "the developers' calculator: \"Parking\" and \"Text\" outgrow its 30-pixel keys"},
    {"TWk_PoseListMenu", "the developers' pose list: \"Features\" outgrows its 50-pixel button"},
    {"TWk_SkillListMenu", "never shown: the developers' skill list of 40-pixel buttons"},
    {"TWk_SoundListMenu", "the developers' sound list: its captions outgrow its 50-pixel buttons"},
    {"TRz_DebugTestForm",
     "the developers' siege test panel: its captions outgrow its 56-pixel buttons and its text "
     "box, at the game's place, its right edge"},
    {"TWk_FightPlayerMenu", "never shown: drawn, it moves itself under the mouse"},
    // Windows that place their controls when they are drawn or opened.
    {"TTownmarkForm", "its eight arrows are placed when it is drawn on a city map"},
    {"TIy_BtnForm", "pop-up buttons placed at the mouse by the window that opens them"},
    {"TShareCard_BtnForm", "pop-up buttons placed at the mouse by the window that opens them"},
    {"TLy_BtnForm", "pop-up buttons placed at the mouse by the window that opens them"},
    {"TGY_MainBtnForm", "the bar lays its buttons out from the screen's right edge"},
    {"TGY_FuncBtnForm", "the bar lays its buttons out from the screen's right edge"},
    {"TFq_IDPassored", "a full-screen layer: the bottom band moves it up, it draws no frame"},
    {"TFq_SelectCharacter", "a full-screen layer: the bottom band moves it up, it draws no frame"},
    {"TXe_GamePlatform", "a full-screen layer: the bottom band moves it up, it draws no frame"},
    {"TTalkForm", "the chat copy window's buttons stand under the chat line it copies"},
    {"THv_CBAccChangePass", "a login-screen window, sized from its picture there"},
    {"TCw_mansel", "a login-screen window, its buttons sized from their pictures there"},
    // The geometry the game gives.
    {"Tfq_MapFrame", "the small map's shortcut bar stands under its frame"},
    {"TTalkMsgForm/Btn_ZoomIn", "the chat log's size button stands on its top edge"},
    {"TFq_MainStatus/Icon_Element_1_1", "the element icon sits on the status bar's rim"},
    {"TFq_MainStatus/Btn_AutoMagicBottle", "the bottle button hangs from the status bar"},
    {"TFq_EquipForm2/Btn_Close_1", "at (146, 454), 88 x 25, under the 468-pixel window"},
    {"TZi_UseBookCaseForm/Btn_Close_1", "at (74, 145), 56 x 20, on the 155-pixel window's rim"},
    {"TZi_UseBookDeskForm/Btn_Close_1", "at (74, 145), 56 x 20, on the 155-pixel window's rim"},
    {"TPianoForm/Btn_Close_S_1", "the close mark stands 8 pixels in from the keyboard's edge"},
    {"TMusicCenter/btn_m_Play", "the playing mark lies over the Play button"},
    {"THb_HelpModeForm/btn_leave_2", "at (740, 550), 88 x 25: past the screen's right edge"},
    {"TZi_SHowHumInfoForm/Btn_Minimize_1", "at (780, 10): the screen's top right corner"},
    {"TGy_NpcStoreForm/Btn_Close_S_1", "at (435, 23), beyond the 409-pixel store"},
    {"TGy_NpcStoreForm/TGy_ImgListItem", "the goods list: mended with the elder's store road"},
    {"TGodFeatherForm/GohereList", "at (24, 72), 210 wide in the 228-pixel window"},
    {"TWk_TradeFNpcMenu/editor", "the own name at (310, 50), 160 wide in the 458-pixel window"},
    {"TZi_BuyPetSallForm/editor", "read-only names 225 wide, 184 pixels apart"},
    {"TZi_PetStallForm/editor", "read-only names 225 wide, 184 pixels apart"},
    {"TGy_ItemStallForm/editor", "the price field at (96, 99) under the mode button at (60, 98)"},
    {"TGy_ItemStallForm/btn_single", "the selling and supply lines share their places"},
    {"TGy_ItemStallForm/btn_total", "the selling and supply lines share their places"},
    {"TCw_sound_vol_Form/btn_module_1", "music at (40, 100) and SFX at (100, 100), 70 wide"},
    {"TKz_BlackNameListForm/TFq_SelectText", "the list at (26, 90), 240 wide in 262 pixels"},
    {"Pv_GameExplain/Btn_Leave_1", "at (750, 120): the exit panel's button where the game puts it"},
    {"TTrunEggForm/Btn_Leave_1", "at (150, 350): the machine's play button below its window"},
    {"TConundrumGame/MiniGame_Exit_Btn",
     "the quiz's exit button stands at 665 less the picture's height, past the screen's foot"},
    {"TObtItemForm/Btn_Close_1", "at (103, 427), 88 x 25, under the 449-pixel window"},
    {"TGy_RetainFurForm/Btn_Close_1", "at (103, 427), 88 x 25, under the 449-pixel depot"},
    {"TYb_TestForm1/btn_module_1", "the test panel's first button at top 40 over its list at 50"},
    {"TShopInfoForm/btn_BuyTab", "the shop's two tabs at 104 and 149, 84 wide, one picture each"},
    {"TShopSaleForm/btn_BuyTab", "the shop's two tabs at 104 and 149, 84 wide, one picture each"},
    {"TShopSaleForm/editor", "the sale page's two editors of a row at 120 and 150, 68 wide"},
    {"TGY_FurAdjust/btn_Module_1", "\"SendData\" on one of the tool's 56-pixel buttons"},
    {"TEggInfoForm/Btn_Close_1", "at 419, 25 high, under the 427-pixel window"},
    {"TWk_SaleMenu/TFq_ItemImage",
     "the 50 bag icons, ten rows from y 196, below the 474-pixel window"},
    {"TFq_EmotiomForm/editor", "the profile card's fields at their given places"},
    {"TMagicMap/GlobaBtn", "marks on the map, which may lie over each other"},
    {"TGlobaForm/GlobaBtn", "marks on the map, which may lie over each other"},
    {"TFq_InputBar/btn_channel", "the old channel button lies under the new one"},
    {"TFq_InputBar/editor", "the name box (58, 0, 95 wide) meets the text box"},
    {"*/Btn_ArrowL_1", "cut 27 x 17 by the login windows, 17 x 27 by the others"},
    {"*/Btn_ArrowR_1", "cut 27 x 17 by the login windows, 17 x 27 by the others"},
    {"TCatchDollForm", "the claw machine's 600-pixel layer: the bottom band moves it up, no frame"},
    {"TWaterForm",
     "the water duel's hall: a frameless layer over the hall picture, its seats and "
     "labels placed on the tables"},
    {"TBoxingForm", "the boxing machine's 600-pixel layer: the bottom band moves it up, no frame"},
    {"TBoxingForm2", "the boxing game's 600-pixel layer: the bottom band moves it up, no frame"},
    {"TPrizeBoardForm", "the reel board's 800 x 600 layer: kept on the screen at (0, -25)"},
    {"TPrizeBoardSecForm", "the reel board's 800 x 600 layer: kept on the screen at (0, -25)"},
    {"TPrizeBoardThirdForm", "the reel board's 800 x 600 layer: kept on the screen at (0, -25)"},
    {"TGobangForm",
     "the five-in-a-row hall has no picture: its fields lie over the tables drawn on the screen, "
     "past its edges and over each other"},
    {"TLuckeyForm", "the lucky game's 832 x 640 exit layer: kept on the screen, its Close inside"},
    {"TPumpkinForm",
     "the pumpkin game's 832 x 640 exit layer: kept on the screen, its Close inside"},
    {"TCatchDollForm2",
     "the second claw machine's 600-pixel layer: the bottom band moves it up, no frame"},
    {"TDigHoleForm",
     "the dig-hole game's 600-pixel layer: the bottom band moves it up, no frame; its new-board "
     "button lies left of it, over the label the game draws"},
    {"TPokeForm",
     "the card game's 832 x 640 layer: kept on the screen at (0, -65), its card buttons over "
     "the cards the game draws"},
    {"TTouchForm",
     "the jewel duel's hall: the water duel's frameless layer, its seats and labels placed on "
     "the tables"},
    {"TIceCreamGameForm",
     "the ice-cream counter's 800 x 600 layer: kept on the screen at (0, -25)"},
    {"TWaterManForm/MiniGame_Exit_Btn",
     "the pipe game's Close stands at the screen's bottom right corner, beyond its board"},
    {"TMemoryGameForm",
     "the memory game's 800 x 640 exit layer: kept on the screen at (0, -65), its Close inside"},
    {"TFq_ArmyCreateForm/btn_ok_2", "at (34, 66), 25 high, over the 86-pixel window's foot"},
    {"TFq_ArmyCreateForm/Btn_Cancel_s", "at (108, 66), 25 high, over the 86-pixel window's foot"},
    {"TVillageInfoForm/Btn_VillMap", "the city summary's map button stands left of its bar"},
    {"TVillageInfoForm/LISTticon", "the city summary's tree button stands left of its bar"},
    {"CDance_Form",
     "the arrow dance's 832 x 640 exit layer: kept on the screen at (-32, -65), its Close at "
     "(708, 572) just past the layer's foot"},
    {"TATMTransferForm/btn_ok_1", "at (58, 227), 20 high, under the 223-pixel window"},
    {"TATMTransferForm/Btn_Cancel_1", "at (134, 227), 20 high, under the 223-pixel window"},
    {"TKz_StallCaseForm/Btn_setup_1",
     "39 x 20 at (162, 78): the left part of the shared 67-pixel Setup picture"},
    {"TClutchsheepForm",
     "the clutch sheep game's 800 x 600 layer: kept on the screen at (0, -25), its sheep placed "
     "in screen coordinates"},
};

bool Exempt(std::string_view what) {
  const size_t slash = what.find('/');
  for (const TLayoutExemption& e : kExemptions) {
    const std::string_view rule = e.What;
    if (what == rule) return true;
    if (slash != std::string_view::npos && rule.substr(0, 2) == "*/" &&
        what.substr(slash + 1) == rule.substr(2))
      return true;
  }
  return false;
}

// The name need not be unique. All controls of a window that share a picture, or that have no
// picture and share a class tag, fall under the same exemption, so an entry such as
// "TFq_EmotiomForm/editor" covers several fields at once.
std::string ControlName(const TFq_GrBasic& c) {
  return c.PictureName.empty() ? c.ClassTag : c.PictureName;
}

// Selects the controls that are compared for overlap. Labels, images and lists may lie under or
// over anything, as they fail all three casts; classes derived from these three pass.
bool TakesInput(const TFq_GrBasic& c) {
  return dynamic_cast<const TFq_FixedButton*>(&c) || dynamic_cast<const TFq_Button*>(&c) ||
         dynamic_cast<const TFq_Editor*>(&c);
}

// Left and Top are printed as the control holds them, while the edge checks compare AbsoluteRect.
// For a nested control the numbers in a finding are therefore the ones to look for in the layout
// code, not screen positions.
std::string Describe(const TFq_GrBasic& c) {
  std::ostringstream s;
  s << c.ClassTag;
  if (!c.PictureName.empty()) s << "[" << c.PictureName << "]";
  if (!c.Caption.empty()) s << " '" << c.Caption << "'";
  s << " at " << c.Left << "," << c.Top << " " << c.Width << "x" << c.Height;
  return s.str();
}

// What a picture button shows of its picture's normal look, in the button's
// own coordinates: the columns and rows that are not the key colour, and
// the columns of the sample's white label ink (none: -1).
struct TShownLook {
  // Offset by the button's Left and Top, so that Footprint can cut it directly against the
  // control's rectangle. The ink columns below count from the button's left edge instead.
  TRect Opaque{};
  // Also negative when the word starts left of the source rectangle, so whether there is any ink
  // at all is asked of PictureInkLeft, not of this field.
  int32_t InkLeft = -1;
  int32_t InkRight = -1;  // exclusive
  // Columns of the whole picture, before SrcX is taken off; the right one is exclusive too.
  int32_t PictureInkLeft = -1;
  int32_t PictureInkRight = -1;
};

// In 5-6-5 bits 250 becomes 31, 62 and 31, which packs to 0xFFDF. Pure white is 0xFFFF and does
// not count as ink.
constexpr uint16_t kLabelInk = 0xFFDF;  // the sample buttons' (250, 250, 250)

// Scans the picture's pixels within the button's source rows. False means there is nothing to
// measure: no picture, an unknown name, an animated button, or only key colour in the source
// rectangle. Footprint then falls back to the full rectangle and Caption skips the word check.
// Pass a fresh look: the ink columns are widened from what it already holds, and they may have
// been written even when the result is false.
bool LookOf(const TFq_FixedButton& b, TShownLook& look) {
  if (b.PictureName.empty() || !PicDB || b.Animating) return false;
  const int32_t index = PicDB->IndexOfName(b.PictureName);
  if (index < 0) return false;
  const int32_t pw = PicDB->PicWidth(index), ph = PicDB->PicHeight(index);
  // The lower end is cut to the picture's height. The upper end is left as it is, because the
  // drawn position is worked out from it further down; the loop does its own clamping to row 0.
  const int32_t top = b.SrcY, bottom = std::min(b.SrcY + b.SrcH, ph);
  int32_t minX = INT32_MAX, maxX = -1, minY = INT32_MAX, maxY = -1;
  for (int32_t y = std::max(top, 0); y < bottom; ++y)
    for (int32_t x = 0; x < pw; ++x) {
      // Ink is gathered over the picture's full width, before the source columns are filtered.
      // Filtering first would hide the very columns that are cut off, and a cut word would look
      // complete.
      const uint16_t c = PicDB->GetPixel(index, x, y);
      if (c == kLabelInk) {
        if (look.PictureInkLeft < 0 || x < look.PictureInkLeft) look.PictureInkLeft = x;
        look.PictureInkRight = std::max(look.PictureInkRight, x + 1);
      }
      // Only what the button's source rectangle takes is drawn.
      if (x < b.SrcX || x >= b.SrcX + b.SrcW || c == 0) continue;
      // The limits are inclusive here and become exclusive with the + 1 when the rectangle is
      // built.
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  // No pixel passed the filter, so the minimums still hold INT32_MAX and must not reach the
  // arithmetic below.
  if (maxX < 0) return false;
  // With Left 100, SrcX 10 and opaque columns 12 to 85, the rectangle runs from 100 + 12 - 10 =
  // 102 to 100 + 85 + 1 - 10 = 176, which is 74 columns wide.
  look.Opaque = Rect(b.Left + minX - b.SrcX, b.Top + minY - top, b.Left + maxX + 1 - b.SrcX,
                     b.Top + maxY + 1 - top);
  // Not clamped to the button: a value below 0 or past its width is how Caption recognises a cut
  // word.
  if (look.PictureInkLeft >= 0) {
    look.InkLeft = look.PictureInkLeft - b.SrcX;
    look.InkRight = look.PictureInkRight - b.SrcX;
  }
  return true;
}

// The part of a control that is drawn and takes the mouse: a picture button
// tested by its pixels only where its picture is not the key colour.
TRect Footprint(const TFq_GrBasic& c) {
  // Built from Left and Top, not from AbsoluteRect, so two footprints can be compared only when
  // both controls have the same parent.
  const TRect whole = Rect(c.Left, c.Top, c.Left + c.Width, c.Top + c.Height);
  const auto* b = dynamic_cast<const TFq_FixedButton*>(&c);
  TShownLook look;
  if (!b || !c.PixelHitTest || !LookOf(*b, look)) return whole;
  // Cut to the control's own rectangle, since the source rectangle may be larger than the control.
  // If nothing is left, the edges cross and the overlap computed from them comes out negative,
  // which reports nothing.
  return Rect(std::max(whole.Left, look.Opaque.Left), std::max(whole.Top, look.Opaque.Top),
              std::min(whole.Right, look.Opaque.Right), std::min(whole.Bottom, look.Opaque.Bottom));
}

// The controls of one parent that are on the screen: shown and of a size.
std::vector<const TFq_GrBasic*> Shown(const TFq_GrBasic& parent) {
  // Borrowed pointers in the order of Children. Only the child's own Visible flag is asked; the
  // children of a hidden control are left out because Controls descends through this list alone.
  std::vector<const TFq_GrBasic*> out;
  for (const TFq_GrBasic* c : parent.Children)
    if (c && c->Visible && c->Width > 0 && c->Height > 0) out.push_back(c);
  return out;
}

// Appends one line per finding to the stream and carries on, so a single run names all the
// misplaced controls instead of stopping at the first. An empty stream means that nothing was
// found.
class LayoutCheck {
 public:
  // Keeps a reference, so the stream has to outlive the check.
  explicit LayoutCheck(std::ostringstream& out) : out_(out) {}

  // The name is what the exemptions are matched against and what each finding starts with.
  void Window(const TFq_Component& w, const std::string& name) {
    if (Exempt(name)) return;
    // The screen is 800 x 600. With the tolerance of 2, a right edge at 802 still passes and one
    // at 803 is reported; on the left the limits are -2 and -3.
    const TRect r = w.AbsoluteRect();
    if (r.Left < -kTolerance || r.Top < -kTolerance || r.Right > 800 + kTolerance ||
        r.Bottom > 600 + kTolerance)
      out_ << name << ": off the screen: " << Describe(w) << "\n";
    // The same rectangle is handed down through all levels, so a nested control is measured
    // against the window and not against the control that holds it.
    Controls(w, w.AbsoluteRect(), name);
  }

 private:
  // First checks each shown control and descends into it, then compares the siblings with each
  // other. Controls under different parents are not compared for overlap.
  void Controls(const TFq_GrBasic& parent, const TRect& window, const std::string& name) {
    const std::vector<const TFq_GrBasic*> shown = Shown(parent);
    for (const TFq_GrBasic* c : shown) {
      const std::string what = name + "/" + ControlName(*c);
      // Skips the descent as well, so an exempt control takes its children out of the check with
      // it.
      if (Exempt(what)) continue;
      const TRect r = c->AbsoluteRect();
      if (r.Left < window.Left - kTolerance || r.Top < window.Top - kTolerance ||
          r.Right > window.Right + kTolerance || r.Bottom > window.Bottom + kTolerance)
        out_ << name << ": outside its window: " << Describe(*c) << "\n";
      Caption(*c, name);
      Controls(*c, window, name);
    }
    // Starting j after i visits each pair once and does not compare a control with itself.
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const TFq_GrBasic& a = *shown[i];
        const TFq_GrBasic& b = *shown[j];
        if (!TakesInput(a) || !TakesInput(b)) continue;
        // One exempt control is enough to drop the pair, which is why some entries name only one
        // of two overlapping controls.
        if (Exempt(name + "/" + ControlName(a)) || Exempt(name + "/" + ControlName(b))) continue;
        const TRect x = Footprint(a), y = Footprint(b);
        // Negative or zero when the two stand apart. Two tabs at 104 and 149, both 84 wide, give
        // min(188, 233) - max(104, 149) = 39 columns in common.
        const int32_t w = std::min(x.Right, y.Right) - std::max(x.Left, y.Left);
        const int32_t h = std::min(x.Bottom, y.Bottom) - std::max(x.Top, y.Top);
        // Both directions must exceed the tolerance: controls that share a long edge but overlap
        // by 2 pixels or less across it pass.
        if (w > kTolerance && h > kTolerance)
          out_ << name << ": over each other: " << Describe(a) << " / " << Describe(b) << "\n";
      }
  }

  // A button's caption inside it, and the word a sample picture carries
  // inside the part of the picture the button shows.
  void Caption(const TFq_GrBasic& c, const std::string& name) {
    // Stays 0 for a control that is neither kind of button, which ends the check here; the
    // picture's word is then not examined either.
    int32_t charWidth = 0;
    if (const auto* b = dynamic_cast<const TFq_Button*>(&c)) charWidth = b->CharWidth;
    if (const auto* b = dynamic_cast<const TFq_FixedButton*>(&c)) charWidth = b->CharWidth;
    if (charWidth == 0) return;
    // The caption's bytes times a fixed character width. Eight letters at a width of 7 make 56 and
    // would be reported on a 50-pixel button, whose limit is 52. The cast keeps the product
    // signed, so that it compares properly with the signed width.
    if (int64_t(c.Caption.size()) * charWidth > c.Width + kTolerance)
      out_ << name << ": caption wider than its button: " << Describe(c) << "\n";
    const auto* picture = dynamic_cast<const TFq_FixedButton*>(&c);
    TShownLook look;
    // A picture without label ink has no word that could be cut.
    if (!picture || !LookOf(*picture, look) || look.PictureInkLeft < 0) return;
    // Only the smaller of the control's width and the source width is taken as visible. With SrcX
    // 10 and a word in columns 14 to 60, the ink runs from 4 to 50, so a 48-pixel button is
    // reported. No tolerance applies here, as one lost column already damages a letter.
    if (look.InkLeft < 0 || look.InkRight > std::min(c.Width, c.SrcW))
      out_ << name << ": its picture's word cut: " << Describe(c) << " shows " << c.SrcX << ".."
           << c.SrcX + std::min(c.Width, c.SrcW) << " of the word at " << look.PictureInkLeft
           << ".." << look.PictureInkRight << "\n";
  }

  std::ostringstream& out_;
};

// Shows each window in turn, lets one frame pass, measures it, and puts the interface back as it
// was before the next. Without that last step, windows opened earlier would stay up while later
// ones are measured.
TEST_F(E2eWindowLayout, EveryWindowFitsTheScreenAndItsControlsFitIt) {
  const ServerChoice choice("", true, {});
  Start();
  EnterDemoWorld();
  // A fatal assertion in a helper ends only that helper, so the test has to ask for it and stop by
  // itself.
  if (HasFatalFailure()) return;
  // Time for the interface to come up. Whatever is visible after these frames counts as part of it
  // and is restored after each window.
  for (int i = 0; i < 20; ++i)
    Frame();
  std::ostringstream found;
  LayoutCheck check(found);
  // Identifies windows by address, as several may share a class name.
  std::set<const TFq_Component*> before;
  for (const TFq_Component* w : UIHandler->AllWindows)
    if (w && w->Visible) before.insert(w);
  // Counts the windows actually measured, as a guard against a run that finds nothing because it
  // looked at nothing.
  int32_t checked = 0;
  // A copy, because showing a window or running a frame may add to the list, and growing a vector
  // while a range loop walks it would invalidate the loop. A window added on the way is not
  // measured, but the clean-up below walks the live list and hides it.
  const std::vector<TFq_Component*> all = UIHandler->AllWindows;
  for (TFq_Component* w : all) {
    // Message boxes show their text, not controls of their own.
    if (!w || dynamic_cast<TFq_ShortMsgPanel*>(w) || w->TipWindow) continue;
    // A window already on the screen is measured as it stands, without a second Show.
    const bool wasShown = w->Visible;
    if (!wasShown) w->Show();
    // Some windows place their controls while being drawn, so they are measured only after a
    // frame.
    Frame();
    // Asked again after the frame: a window that did not stay open is neither measured nor
    // counted.
    if (w->Visible) {
      ++checked;
      // The class tag stands in for an empty class name, and an exemption has to use whichever of
      // the two results here.
      check.Window(*w, w->ClassName.empty() ? w->ClassTag : w->ClassName);
    }
    // Whatever the window opened goes again with it, and the interface it
    // put away comes back.
    for (TFq_Component* other : UIHandler->AllWindows) {
      if (!other) continue;
      // Covers the window just measured too: it is hidden again unless it was part of the
      // interface from the start.
      const bool belongs = before.count(other) != 0;
      if (other->Visible && !belongs) other->Hide();
      if (!other->Visible && belongs) other->Show();
    }
    // Modal state is held apart from the Visible flags, so it is cleared separately and does not
    // carry over to the next window.
    if (UIHandler->ModalPanel) UIHandler->SetModal(false, nullptr);
  }
  // Without this lower bound, an empty report would also pass if hardly any window had opened.
  EXPECT_GT(checked, 300);
  // Comparing the text, rather than asking whether it is empty, makes a failure print the whole
  // list of findings.
  EXPECT_EQ(found.str(), "");
}

}  // namespace
