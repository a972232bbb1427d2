// The stake halls' player list, tables and labels.
#include "minigames/frame/stake_hall.h"

#include <charconv>
#include <utility>

#include "net/field_reader.h"
#include "text/chinese.h"

int32_t THallPlayers::SlotOf(uint32_t Id) const {
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Ids[size_t(s)] == Id || Ids[size_t(s)] == 0) return s;
  return 0;
}

bool THallPlayers::Contains(uint32_t Id) const {
  if (Id == 0) return false;
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Ids[size_t(s)] == Id) return true;
  return false;
}

void THallPlayers::Add(net::Reader& In) {
  const uint16_t count = In.u16();
  for (uint16_t i = 0; i < count && In.remaining() >= 4; ++i) {
    const uint32_t id = In.u32();
    if (const int32_t s = SlotOf(id)) Ids[size_t(s)] = id;
  }
}

bool THallPlayers::Put(int32_t Slot, uint32_t Id) {
  if (Slot < 1 || Slot > kSlots) return false;
  Ids[size_t(Slot)] = Id;
  return true;
}

int32_t StakeCodeOf(int32_t Amount) {
  for (size_t c = 0; c < kStakeAmounts.size(); ++c)
    if (kStakeAmounts[c] == Amount) return int32_t(c);
  return -1;
}

THallLabel::THallLabel(TFq_GrBasic* Parent, int32_t X, int32_t Y, uint32_t Colour,
                       std::string AText, bool Shown)
    : TFq_GrBasic(Parent), Text(std::move(AText)) {
  ClassTag = "THallLabel";
  SetPosition(X, Y);
  SetSize(180, 24);
  Color = Colour;
  Visible = Shown;
}

void THallLabel::Paint() {
  if (!Visible || Text.empty()) return;
  const TPoint at = AbsolutePos();
  const int32_t w = int32_t(Text.size()) * 8;
  Tju_Chinese::DrawText(at.X + (Width - w) / 2, at.Y + (Height - 16) / 2, 1, Color, 0,
                        Tju_Chinese::kOneLine, 16, Text);
}

int32_t AmountOf(std::string_view Text) {
  size_t b = 0, e = Text.size();
  while (b < e && Text[b] == ' ')
    ++b;
  while (e > b && Text[e - 1] == ' ')
    --e;
  int32_t v = 0;
  const char* first = Text.data() + b;
  const auto [end, ec] = std::from_chars(first, Text.data() + e, v);
  if (ec != std::errc() || end != Text.data() + e || b == e) return 0;
  return v;
}
