/*
 * Plays a seven-note keyboard from letter keys or mouse presses and shares each note with the
 * house. PlayKey and HitKey both end in Play, which stores the note, sounds it and requests the
 * send; the builder then reads the note back from CurrentNote. KeyDown is shared by both inputs:
 * it keeps a held letter from repeating and lets Paint draw the pressed key. Notes of other
 * players go straight to PlayNote and leave this state alone.
 */
#include "features/housing/piano_form.h"

#include <string>

#include "features/events/event_manage.h"
#include "graphics/furniture_record.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/layouts.h"
#include "player/player.h"
#include "sound/sound_player.h"

TPianoForm* PianoWindow = nullptr;

namespace {
namespace piano {

constexpr const char* kOwner = "features/housing piano";
// Index 0 is a filler, so that notes 1..7 index the tables directly.
constexpr std::array<const char*, TPianoForm::kNotes + 1> kPictures{
    "", "Piano_do", "Piano_re", "Piano_mi", "Piano_fa", "Piano_sol", "Piano_la", "Piano_ci"};
constexpr std::array<const char*, TPianoForm::kNotes + 1> kSounds{"",
                                                                  "sound\\WAV9904.wav",
                                                                  "sound\\WAV9905.wav",
                                                                  "sound\\WAV9906.wav",
                                                                  "sound\\WAV9907.wav",
                                                                  "sound\\WAV9908.wav",
                                                                  "sound\\WAV9909.wav",
                                                                  "sound\\WAV9910.wav"};
// The black keys, relative to the window's left; both ends count.
constexpr int32_t kBlackKeys[][2] = {{36, 64}, {77, 105}, {165, 193}, {206, 234}, {247, 277}};

}  // namespace piano
}  // namespace

TPianoForm::TPianoForm() {
  ClassTag = "TPianoForm";
  const int32_t picture = PicDB ? PicDB->IndexOrLoad("Piano") : -1;
  const int32_t w = picture >= 0 ? PicDB->PicWidth(picture) : 320;
  const int32_t h = picture >= 0 ? PicDB->PicHeight(picture) : 200;
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  // Centred on the screen: with the fallback sizes, (800 - 320) / 2 = 240 and (600 - 200) / 2 =
  // 200.
  SetPicture("Piano", (screenW - w) / 2, (screenH - h) / 2, w, h, false, 0, 0, 0, 0);
  ClampToScreen = false;
  // Closes through StopPlaying rather than Hide, or the scene music would not come back.
  CloseButton = NewActionButton(this, "Btn_Close_S_1", w - 8, 5, 18, 18, [this] { StopPlaying(); });
  // -1 means "no picture" to Paint. The array starts out as zeros, which Paint would take for a
  // real picture.
  keyPictures_.fill(-1);
  for (int32_t n = 1; n <= kNotes; ++n)
    keyPictures_[size_t(n)] = PicDB ? PicDB->IndexOrLoad(piano::kPictures[size_t(n)]) : -1;
  Visible = false;
}

TPianoForm::~TPianoForm() {
  if (PianoWindow == this) PianoWindow = nullptr;
}

bool TPianoForm::SeatsFree(uint16_t ItemId, uint16_t Number, int32_t SideX, int32_t SideY) {
  if (!LocalPlayer || !LocalPlayer->HomeLayout) return true;
  const TGY_FurnitureMng& layout = *LocalPlayer->HomeLayout;
  const TFurnitureRec* rec = layout.RecordAt(Number);
  if (!rec) return true;
  // Works on a copy: place, rotation and floor come from the record, the item from the caller, and
  // the layout stays as it is.
  TFurnitureRec piece = *rec;
  piece.ItemId = ItemId;
  int32_t ex = 0, ey = 0, height = 0;
  if (!layout.Extent(piece, ex, ey, height)) return true;
  const auto free = [&](int32_t x, int32_t y) {
    return layout.CanPlace(THouseCell{x, y, piece.Z}, 1, Number, piece.Floor) == 0;
  };
  // With rotation 1 the seats are a row along X, otherwise a column along Y. For a piece at (5,7)
  // of extent 3 by 2, SideX 2 tests x 5..7 at y 6, any other SideX at y 9.
  if (piece.Rotation == 1) {
    const int32_t y = SideX == 2 ? piece.Y - 1 : piece.Y + ey;
    for (int32_t x = piece.X; x < piece.X + ex; ++x)
      if (!free(x, y)) return false;
    return true;
  }
  // For the same piece, SideY 3 tests y 7..8 at x 4, any other SideY at x 8. One blocked cell is
  // enough for false.
  const int32_t x = SideY == 3 ? piece.X - 1 : piece.X + ex;
  for (int32_t y = piece.Y; y < piece.Y + ey; ++y)
    if (!free(x, y)) return false;
  return true;
}

void TPianoForm::PlayNote(int32_t Note) {
  // The note may come straight from a message, so it is tested before it indexes the sound table.
  if (Note < 1 || Note > kNotes) return;
  PlaySoundByName(piano::kSounds[size_t(Note)]);
}

void TPianoForm::Play(uint8_t Note) {
  // Must be stored before Send, since the builder of 62/57 takes the note from here.
  CurrentNote = Note;
  PlayNote(Note);
  if (FConnect) FConnect->Send(62, 57, 0);
}

void TPianoForm::PlayKey(uint16_t Key) {
  // A held key that reports again is dropped here until KeyReleased or a mouse release clears the
  // flag.
  if (KeyDown) return;
  // Starting at 1 keeps the filler 0 in kKeys from matching a key code of 0.
  for (int32_t n = 1; n <= kNotes; ++n) {
    if (kKeys[size_t(n)] != Key) continue;
    KeyDown = 1;
    Play(uint8_t(n));
    return;
  }
}

void TPianoForm::TakeFocus() {
  if (Visible && InputDevice) InputDevice->FFocusedObject = this;
}

void TPianoForm::HitKey(int32_t X, int32_t Y) {
  // Cleared first, so a press that misses leaves no earlier note for Paint to draw.
  CurrentNote = 0;
  const TPoint o = AbsolutePos();
  if (X < o.X || Y < o.Y) return;
  const int32_t x = X - o.X, y = Y - o.Y;
  // Black keys reach down to y 118 and make no sound. At x 100 a press at y 100 does nothing,
  // while at y 150 it plays a white key.
  if (y <= 118)
    for (const auto& black : piano::kBlackKeys)
      if (x >= black[0] && x <= black[1]) return;
  if (y < 4 || y > 193) return;
  if (x < 8 || x > 308) return;
  // The white keys follow each other without a gap, 43 pixels apart.
  Play(uint8_t(1 + (x - 8) / 43));
}

void TPianoForm::StopPlaying() {
  if (EventManage) EventManage->PlaySceneMusic();
  // Cleared here because the release may not reach a hidden window, and a flag left set would
  // block PlayKey next time.
  KeyDown = 0;
  Hide();
}

void TPianoForm::Paint() {
  TFq_FixedForm::Paint();
  // The pressed key is drawn only while something is held; a miss leaves CurrentNote at 0 and
  // draws nothing.
  if (!KeyDown || CurrentNote < 1 || CurrentNote > kNotes || !PicDB) return;
  const int32_t picture = keyPictures_[CurrentNote];
  if (picture < 0) return;
  const TPoint o = AbsolutePos();
  PicDB->Draw(picture, o.X + kKeyLefts[CurrentNote], o.Y, true, 0);
}

void TPianoForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Snaps a dragged window to the edges before it is painted, so the new place shows in the same
  // frame. With width 320, Left 7 becomes 0, and Left 475 ends at 795, past 790, so it becomes
  // 480. The bottom edge snaps to 560 in the same way.
  if (Grabbed) {
    if (Left < 10) Left = 0;
    if (Left + Width > 790) Left = 800 - Width;
    if (Top < 10) Top = 0;
    if (Top + Height > 550) Top = 560 - Height;
  }
  TFq_FixedForm::PaintTree(Device);
}

void TPianoForm::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonDown(Shift, X, Y);
  if (!LocalPlayer || LocalPlayer->PianoPlaying == 0) return;
  // Set even if the press then hits no key, so the letters stay silent while the button is held.
  KeyDown = 1;
  HitKey(X, Y);
}

void TPianoForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  KeyDown = 0;
}

void RegisterPianoMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      62, 57,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (PianoWindow) out.add(net::Body(62, 57).u8(PianoWindow->CurrentNote).take());
      },
      piano::kOwner);
  // Another player's note plays whether the window shows or not.
  Handlers.on(
      23, 161,
      [](std::string_view payload) {
        net::Reader r(payload);
        // A byte outside 1..7 is ignored by PlayNote.
        TPianoForm::PlayNote(r.u8());
      },
      piano::kOwner);
}

void RegisterWindowClasses_piano(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPianoForm",
                      registration::WindowClass<TPianoForm>("features/housing", {&PianoWindow}));
}
