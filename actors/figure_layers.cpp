// The layer drawing reached from the figure code.
#include "actors/battle_view.h"
#include "actors/equip_layers.h"
#include "actors/figure_common.h"
#include "actors/human.h"
#include "actors/role_show.h"

namespace figure::detail {

namespace {

// Hands the layer loops' draws to the role drawer.
class FigureLayerPainter : public TLayerPainter {
 public:
  bool DrawRole(std::string_view set, int32_t picture, uint8_t frameSet, THuman& actor,
                const TLayerDrawParams& params, int32_t dx, int32_t dy) override {
    // The two parameter structs order their fields differently: Selector comes last here, while
    // the struct built in DrawLayers takes it before Tint. Both are filled by position, so a
    // reordered field would swap values silently.
    const TDrawParams p{params.Hit, params.Blend, params.Alpha, params.Tint, params.FrameSelector};
    // Member falls back to the family name, so a picture held by no member is still tried on the
    // family's own set.
    return Role(actor, Member(picture, set), picture, frameSet, p, dx, dy);
  }
  int32_t SetBase(std::string_view set) override {
    const Trole_show* s = RoleShowSet(set);
    return s ? s->IdBase : 0;
  }
  bool IsFighterTurnReady(uint8_t fighterIndex) override {
    return ::IsFighterTurnReady(fighterIndex);
  }
};

}  // namespace

void DrawLayers(LayerKind kind, THuman& a, const TDrawParams& p) {
  const TFigureLinks& L = FigureLinks();
  // All four slots have the same type, so this binds to the chosen slot itself and copies no
  // std::function.
  const auto& hook = kind == LayerKind::Costume ? L.DrawCostumeLayers
                     : kind == LayerKind::Type3 ? L.DrawLayersType3
                     : kind == LayerKind::Type4 ? L.DrawLayersType4
                                                : L.DrawNpcWeaponLayers;
  // Calling an empty std::function would throw, hence the test; a filled hook replaces the layer
  // loop entirely.
  if (hook) {
    hook(a, p);
    return;
  }
  FigureLayerPainter painter;
  const TLayerDrawParams params{p.Hit, p.Blend, p.Alpha, p.Selector, p.Tint};
  switch (kind) {
    case LayerKind::Costume:
      ::DrawCostumeLayers(a, painter, params);
      break;
    case LayerKind::Type3:
      ::DrawLayersType3(a, painter, params);
      break;
    case LayerKind::Type4:
      ::DrawLayersType4(a, painter, params);
      break;
    case LayerKind::NpcWeapon:
      ::DrawNpcWeaponLayers(a, painter, params);
      break;
  }
}

uint8_t CostumeCode(const THuman& a, int32_t position) {
  const int32_t key = ItemLookWord(a.CostumeLooks[6].ItemId, 3);
  const int32_t code = ::CostumeLayerAtPosition(a, position, key);
  // Codes outside a byte become 0 instead of wrapping: -1 would otherwise turn into 255 and 257
  // into 1.
  return code >= 0 && code <= 255 ? uint8_t(code) : 0;
}

int32_t LayerOffsetX(uint16_t robotKey, uint16_t item, uint8_t frameSet, uint8_t frame) {
  return ::LayerOffsetX(robotKey, item, frameSet, frame);
}

int32_t LayerOffsetY(uint16_t robotKey, uint16_t item, uint8_t frameSet, uint8_t frame) {
  return ::LayerOffsetY(robotKey, item, frameSet, frame);
}

}  // namespace figure::detail
