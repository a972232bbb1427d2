/*
 * Turns a partner's raw information block into lines of text and draws them in a translucent box
 * that follows the mouse. SetInfo decodes the block once and stores the finished strings; painting
 * then works from those strings alone, and their number sets the height of the box. Figure must be
 * set before SetInfo, because the maximum HP and SP are read from it while the lines are built,
 * not when they are drawn.
 */
#include "features/trade/partner_info_popup.h"

#include <algorithm>

#include "actors/human.h"
#include "data/attribute_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

namespace {

constexpr int32_t kPopupScreenW = 800;
constexpr int32_t kPopupScreenH = 600;
constexpr uint32_t kPopupFill = 0xD4703E;
constexpr uint32_t kPopupText = 0xFFFF;
constexpr uint32_t kPopupAppearText = 0xFF;

// Words are stored low byte first: bytes 0x34 0x12 read as 0x1234. A word that would end past the
// block reads as 0, even if its first byte is inside.
uint16_t PopupWord(std::span<const uint8_t> b, size_t at) {
  if (at + 2 > b.size()) return 0;
  return uint16_t(b[at] | (b[at + 1] << 8));
}
uint8_t PopupByte(std::span<const uint8_t> b, size_t at) {
  return at < b.size() ? b[at] : 0;
}

// Byte-wise cut: the box is narrow, and a lone lead byte left by the cut is
// something the text drawing tolerates.
std::string PopupCut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

const char* PopupElementName(uint8_t e) {
  // The limit of 6 matches the table's length; a higher element gives an empty name instead of
  // reading past it.
  static constexpr const char* kNames[] = {"None", "Eart", "Watr", "Fire", "Wind", "Life"};
  return e < 6 ? kNames[e] : "";
}

}  // namespace

TWk_PopFNpcInfoForm::TWk_PopFNpcInfoForm() {
  ClassTag = "TWk_PopFNpcInfoForm";
  // The height of 30 is that of a box without lines; PaintAt sets the real size on each draw.
  SetPicture("panel4", 0, 0, kWidth, 30, false, 0, 0, 0, 0);
  SetBorders(15, 15, 15, 15);
  SetHint("Char message");
  Movable = false;
}

void TWk_PopFNpcInfoForm::SetInfo(std::span<const uint8_t> Block) {
  Lines.clear();
  const uint16_t npc = PopupWord(Block, 0);
  const std::string name = NpcTable ? NpcTable->GetName(npc) : std::string();
  // The opening bracket counts towards the 11 bytes, so 10 bytes of the name remain; the closing
  // one is added after the cut and is never lost.
  Lines.push_back(PopupCut("[" + name, 11) + "]");
  Lines.push_back("LV: " + std::to_string(PopupByte(Block, 27)));
  Lines.push_back("HP: " + std::to_string(PopupWord(Block, 13)));
  Lines.push_back("SP: " + std::to_string(PopupWord(Block, 15)));
  const int32_t maxHp = Figure ? Figure->GetAttribute(attr::kMaxHp) : 0;
  const int32_t maxSp = Figure ? Figure->GetAttribute(attr::kMaxSp) : 0;
  Lines.push_back("Max HP:" + std::to_string(maxHp));
  Lines.push_back("Max SP:" + std::to_string(maxSp));
  Lines.push_back("Friend" + std::to_string(PopupByte(Block, 35)));
  static constexpr struct {
    const char* Label;
    size_t At;
  } kStats[] = {{"STR:", 17}, {"CON:", 19}, {"INT:", 21}, {"WIS:", 23}, {"AGI:", 25}};
  for (const auto& s : kStats)
    Lines.push_back(s.Label + std::to_string(PopupWord(Block, s.At)));
  Lines.push_back(std::string("Element:") +
                  PopupElementName(NpcTable ? NpcTable->GetByte57(npc) : 0));
  const tables::RecordView record = NpcTable ? NpcTable->RecordOf(npc) : tables::RecordView{};
  // Without a table record the list ends after the element line. Past this point NpcTable is known
  // to be set, since Data can come only from it.
  if (!record.Data) return;
  if (const uint16_t look = PopupWord(Block, 125); look != 0)
    Lines.push_back("Appear:" + NpcTable->GetName(look));
  std::string skills = "Skill:";
  int32_t named = 0;
  // Up to six skill fields are searched for the first three that are not 0, so empty fields
  // between them cost no place.
  for (uint16_t k = 0; k < 6 && named < 3; ++k) {
    const uint16_t skill = record.U16(uint16_t(tables::npc_field::Skills + 2 * k));
    if (skill == 0) continue;
    skills += (SkillTable ? SkillTable->GetName(skill) : std::string()) + " ";
    ++named;
  }
  Lines.push_back(skills);
}

TRect TWk_PopFNpcInfoForm::BoxAt(int32_t MouseX, int32_t MouseY) const {
  // 14 lines give 14 * 20 + 30 = 310 pixels, so a mouse at y 500 puts the top at 290.
  const int32_t h = kLineHeight * int32_t(Lines.size()) + 30;
  const int32_t x = std::min(MouseX, kPopupScreenW - kWidth);
  const int32_t y = std::min(MouseY, kPopupScreenH - h);
  return {x, y, x + kWidth, y + h};
}

void TWk_PopFNpcInfoForm::PaintAt(int32_t MouseX, int32_t MouseY) {
  const TRect box = BoxAt(MouseX, MouseY);
  Left = box.Left;
  Top = box.Top;
  SetSize(box.Width(), box.Height());
  if (FrameBuffer && ScreenWidth != 0) {
    // A pixel takes two bytes, so the rows are limited to what the frame buffer can hold at this
    // width. The test above also keeps the division from meeting a width of 0.
    const int32_t rows =
        int32_t(std::min<size_t>(ScreenHeight, kFrameBufferBytes / 2 / ScreenWidth));
    // The 0 floor comes before the narrowing to a byte: a TipAlpha of 30 would otherwise turn -20
    // into 236, nearly opaque.
    FillRectARGB16(ScreenWidth, rows, FrameBuffer, ScreenWidth * 2, box.Left, box.Top, box.Width(),
                   box.Height(), ColorToARGB(uint8_t(std::max(TipAlpha - 50, 0)), kPopupFill));
  }
  // The form paints after the fill, which would otherwise cover its frame.
  TFq_Form::Paint();
  for (size_t i = 0; i < Lines.size(); ++i) {
    const uint32_t colour = Lines[i].starts_with("Appear:") ? kPopupAppearText : kPopupText;
    Tju_Chinese::DrawText(box.Left + 10, box.Top + 10 + kLineHeight * int32_t(i), 0, colour, 0, 130,
                          16, Lines[i]);
  }
}
