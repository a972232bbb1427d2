// Counts the figures' role layers instead of painting them, so that a bench
// measures the pass and the figure drawing's own choices, not the blits.
#pragma once
#include <cstdint>
#include <string_view>

#include "actors/figure_links.h"

class LayerCounter : public TRoleDrawer {
 public:
  LayerCounter() { SetRoleDrawer(this); }
  ~LayerCounter() override { SetRoleDrawer(nullptr); }
  LayerCounter(const LayerCounter&) = delete;
  LayerCounter& operator=(const LayerCounter&) = delete;

  bool DrawRole(std::string_view, int32_t, uint8_t, uint8_t&, uint8_t&, THuman&, uint8_t, uint8_t,
                uint8_t, int32_t, int32_t, int32_t, int32_t) override {
    ++Layers;
    return false;
  }
  std::string_view SelectRoleShowPart(int32_t, std::string_view family) override { return family; }
  bool LoadActionFrames(std::string_view, int32_t, uint8_t, uint8_t, int32_t&, int32_t&) override {
    return false;
  }
  void MarkHovered(std::string_view) override {}

  uint64_t Layers = 0;
};
