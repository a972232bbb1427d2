/*
 * Dresses a caller's figure in the look of an NPC record and draws it. The figure is overwritten
 * on each call, while the pet is only read, for its kind, body type and loyalty.
 */
#include "panels/pet_figure.h"

#include "actors/follow_npc.h"
#include "actors/human_draw.h"
#include "actors/pattern.h"
#include "data/attribute_codes.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"

namespace {
// The shade of a pet without loyalty.
constexpr int32_t kFaintTint = 0x66666666;
}  // namespace

void DrawServicePetFigure(TFollowNpc& Figure, uint32_t NpcId, const TFollowNpc& Pet, int32_t X,
                          int32_t Y) {
  namespace nf = tables::npc_field;
  // Both early returns come before the first write, so the figure keeps its former state when
  // nothing is drawn.
  if (NpcId == 0 || !NpcTable) return;
  const tables::RecordView record = NpcTable->RecordOf(NpcId);
  if (!record.Data) return;
  Figure.CharId = NpcId;
  Figure.Kind = Pet.Kind;
  Figure.BodyType = Pet.BodyType;
  // The fourth look number lies directly behind Look3, four bytes on.
  const int32_t looks[] = {record.I32(nf::Look1), record.I32(nf::Look2), record.I32(nf::Look3),
                           record.I32(nf::Look3 + 4)};
  // Parts count from 1, the array from 0.
  for (int32_t part = 1; part <= 4; ++part)
    SeparatePatt(Figure.PattDigits, looks[part - 1], part, 255);
  Figure.ScreenX = Figure.PosX = X;
  Figure.ScreenY = Figure.PosY = Y;
  Figure.Action = 0;
  Figure.FrameSet = Figure.FrameSetForAction(0);
  figure::Draw(Figure, 0, 1, 255, Pet.GetAttribute(attr::kLoyalty) != 0 ? 0 : kFaintTint);
}
