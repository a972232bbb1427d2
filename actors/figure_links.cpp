/*
 * Connects the figure code to the animation sets, the picture database and other subsystems
 * through three accessors: RoleDrawer, FigurePictures and FigureLinks. The first two return an
 * installed object when there is one and otherwise a built-in default that forwards the call. The
 * defaults look up their set or database on each call and answer with a neutral value when it is
 * missing, so figure code can run before those are loaded.
 */
#include "actors/figure_links.h"

#include <algorithm>

#include "actors/role_show.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

// The counters arrive as references and go on as pointers, so the set's drawing can change them
// for the caller. Alpha is clamped before it is narrowed: 300 becomes 255, where a bare cast would
// give 44.
bool TRoleDrawer::DrawRole(std::string_view set, int32_t picture, uint8_t frameSet,
                           uint8_t& frameCount, uint8_t& frameIndex, THuman& actor, uint8_t hit,
                           uint8_t selector, uint8_t blend, int32_t alpha, int32_t tint, int32_t dx,
                           int32_t dy) {
  Trole_show* s = RoleShowSet(set);
  if (!s) return false;
  // The role drawing's "scaled" byte is the caller's hit flag.
  return s->DrawRole(picture, frameSet, &frameCount, &frameIndex, actor, hit, selector, blend,
                     uint8_t(std::clamp(alpha, 0, 255)), uint32_t(tint), 0, dx, dy);
}

std::string_view TRoleDrawer::SelectRoleShowPart(int32_t picture, std::string_view family) {
  const Trole_show* member = ::SelectRoleShowPart(picture, RoleShowSet(family));
  // The view points into the set's own name, so it must not be kept beyond the life of that set.
  return member ? std::string_view(member->Name) : std::string_view();
}

int32_t TRoleDrawer::PictureCount(std::string_view set) {
  const Trole_show* s = RoleShowSet(set);
  return s ? s->PictureCount() : 0;
}

bool TRoleDrawer::LoadActionFrames(std::string_view set, int32_t picture, uint8_t frame,
                                   uint8_t frameSet, int32_t& height, int32_t& width) {
  Trole_show* s = RoleShowSet(set);
  if (!s) return false;
  // Height and Width belong to the set and are read after the load, so that they describe this
  // frame. For a missing set both outputs keep the caller's values.
  s->LoadActionFrames(picture, frame, frameSet);
  height = s->Height;
  width = s->Width;
  return true;
}

bool TRoleDrawer::FrameValues(std::string_view set, int32_t picture, uint8_t frameSet,
                              int32_t& topRows, int32_t& widthMetric) {
  // Chosen and read as the NPC setup reads its head offset, so a name stands
  // where the setup measured the head.
  Trole_show* s = RoleShowSet(set);
  // Only "001" is resolved to a member; other names are used as given. When no member holds the
  // picture, the family set stays chosen.
  if (set == "001") {
    if (Trole_show* member = ::SelectRoleShowPart(picture, s)) s = member;
  }
  TRoleFrameMetrics m;
  // The outputs are written only on success, so a caller's defaults survive a failed load.
  if (!LoadRoleFrameMetrics(s, picture, frameSet, m)) return false;
  topRows = m.TopRows;
  widthMetric = m.WidthMetric;
  return true;
}

void TRoleDrawer::MarkHovered(std::string_view set) {
  if (Trole_show* s = RoleShowSet(set)) s->Hovered = 1;
}

namespace {
// Neither pointer is owned: whoever installs an object keeps it alive and puts nullptr back before
// destroying it.
TRoleDrawer* installedDrawer = nullptr;
TFigurePictures* installedPictures = nullptr;
}  // namespace

TRoleDrawer& RoleDrawer() {
  // Built on the first call, so the accessor also works while other globals are still being
  // constructed.
  static TRoleDrawer forwarding;
  // The choice is made on each call; a reference kept from earlier does not follow a later
  // SetRoleDrawer.
  return installedDrawer ? *installedDrawer : forwarding;
}

void SetRoleDrawer(TRoleDrawer* drawer) {
  installedDrawer = drawer;
}

int32_t TFigurePictures::IndexOfName(std::string_view name) {
  // Without a database the answer is -1, which the methods below that take an index treat as no
  // picture: sizes are 0, the name is empty and draws do nothing.
  return PicDB ? PicDB->IndexOfName(name) : -1;
}
void TFigurePictures::LoadFromPacks(std::string_view name) {
  if (PicDB) PicDB->LoadFromPacks(name, 0, 0, false);
}
int32_t TFigurePictures::PicWidth(int32_t index) {
  return PicDB && index >= 0 ? PicDB->PicWidth(index) : 0;
}
int32_t TFigurePictures::PicHeight(int32_t index) {
  return PicDB && index >= 0 ? PicDB->PicHeight(index) : 0;
}
std::string TFigurePictures::PicName(int32_t index) {
  return PicDB && index >= 0 ? PicDB->PicName(index) : std::string();
}
void TFigurePictures::DrawToBuffer(int32_t index, int32_t x, int32_t y) {
  if (PicDB && index >= 0) PicDB->DrawToBuffer(index, x, y, FrameBuffer);
}
void TFigurePictures::DrawRectToBuffer(int32_t index, int32_t x, int32_t y, const TRect& source) {
  if (PicDB && index >= 0) PicDB->DrawRectToBuffer(index, x, y, source, FrameBuffer);
}
void TFigurePictures::DrawAdd(int32_t index, int32_t x, int32_t y, uint8_t level) {
  if (PicDB && index >= 0) PicDB->DrawAdd(index, x, y, level);
}
void TFigurePictures::DrawRect(int32_t index, int32_t x, int32_t y, const TRect& source) {
  if (PicDB && index >= 0) PicDB->DrawRect(index, x, y, source, true, 0);
}
void TFigurePictures::DrawLetterText(int32_t x, int32_t y, std::string_view text,
                                     std::string_view set, float scale, int32_t step, bool centre) {
  DrawLetterTextByName(x, y, text, set, scale, step, 0, centre, true);
}
void TFigurePictures::DrawNumber(int32_t x, int32_t y, int32_t number, uint8_t set) {
  DrawNumberWithSet(x, y, number, set, 11, false, true);
}
void TFigurePictures::DrawBackText(int32_t x, int32_t y, std::string_view text, uint32_t colour,
                                   uint32_t colour2, int32_t style, int32_t lineStep,
                                   int32_t wrap) {
  // The argument order changes here: style moves ahead of the colours and wrap ahead of lineStep.
  // Several of these are plain integers, so the compiler would not notice a swap.
  Tju_Chinese::DrawText(x, y, style, colour, colour2, wrap, lineStep, text);
}

TFigurePictures& FigurePictures() {
  static TFigurePictures database;
  return installedPictures ? *installedPictures : database;
}

void SetFigurePictures(TFigurePictures* pictures) {
  installedPictures = pictures;
}

TFigureLinks& FigureLinks() {
  // One shared instance, returned by reference for changing: a slot or option set here holds for
  // every later reader.
  static TFigureLinks links;
  return links;
}
