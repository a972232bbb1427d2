#pragma once
#include <cstdint>
#include <string>

#include "gui/base/gr_basic.h"

class TFq_Button;

// The small windows' picture buttons: a button cut W x H from the top of
// its picture (three looks stacked), a new picture for one in its place, and
// a picture drawn by name.
TFq_Button* NewPictureButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y,
                             int32_t W, int32_t H, TFq_GrBasic::Hook Action);
void RepictureButton(TFq_Button* Button, const std::string& Picture);
void DrawNamedPicture(const std::string& Name, int32_t X, int32_t Y);
