// The fort editor's reply (70/8) and the requests of the editor, its window
// and the siege test panel.
#include <string>
#include <string_view>

#include "features/guild/fort_editor.h"
#include "features/guild/fort_windows.h"
#include "features/guild/siege_test_panel.h"
#include "features/social/social_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"

namespace {

// Applies the server's 70/8 replies to the editor and builds the bodies of the requests that the
// editor, its window and the test panel send. The first byte of a reply picks the action: enter a
// mode, leave, switch castle, show a notice, or write one slot or a whole layout into Slots. The
// builders take no values from their arguments; they read fields of the editor or windows when
// they run, so the sender must set those fields before it sends.
constexpr std::string_view kFortOwner = "fort";

void FortHintLine(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
}

}  // namespace

// Mode and Castle are stored first because the later steps depend on them: the grid is loaded for
// Castle, and the editor window's Show picks its controls by Mode.
void TCastleEdit::EnterMode(uint8_t NewMode, uint8_t NewCastle) {
  Mode = NewMode;
  Castle = NewCastle;
  // The walk-in-editor flag of the actor set is not kept: walking stays
  // refused in the editor scenes.
  LoadCastleGrid(Castle);
  if (CastleEditForm) CastleEditForm->ClearKindSelection(false);
  SelectSlot(false);
  // Entering as a watcher does not use up the hints; they wait for the first entry with mode 2.
  if (Mode == 2 && !HintsShown) {
    HintsShown = true;
    FortHintLine("Right-click to deselect");
    FortHintLine("Click on floor & drag to pan");
  }
  if (CastleEditForm) CastleEditForm->Show();
  if (CastleResourceForm) {
    if (Mode == 2)
      CastleResourceForm->Show();
    else
      CastleResourceForm->Hide();
  }
  if (EmotiomForm && EmotiomForm->Visible) EmotiomForm->Hide();
}

void TCastleEdit::RecvEditResult(std::string_view Body) {
  net::Reader r(Body);
  try {
    const uint8_t kind = r.u8();
    switch (kind) {
      case 1: {
        const uint8_t mode = r.u8();
        const uint8_t castle = r.u8();
        EnterMode(mode, castle);
        break;
      }
      case 2:
        Reset();
        if (CastleEditForm) {
          CastleEditForm->ClearKindSelection(false);
          CastleEditForm->ResetSelection();
          CastleEditForm->Hide();
        }
        if (CastleResourceForm) CastleResourceForm->Hide();
        break;
      case 3: {
        const uint8_t castle = r.u8();
        Castle = castle;
        LoadCastleGrid(Castle);
        // Mode stays as it was on a castle switch. Passing true plays a sound if a fort was in
        // hand, which the enter and leave replies do not.
        if (CastleEditForm) CastleEditForm->ClearKindSelection(true);
        SelectSlot(false);
        break;
      }
      case 4:
        ShowTimedMessage("Go branch1 to build Fort", 1500);
        break;
      case 5: {
        const uint8_t castle = r.u8();
        const uint8_t i = r.u8();
        const uint8_t j = r.u8();
        const uint8_t fort = r.u8();
        const TFortCastleInfo* info = CastleInfo(castle);
        // CastleInfo is null outside castles 1 to 3, so this one test bounds all three indexes
        // before Slots is written. Slots are 1-based, hence 0 is refused as well.
        if (!info || i < 1 || i > info->Columns || j < 1 || j > info->Rows) break;
        Slots[castle][i][j] = fort;
        // An emptied slot (fort 0) is stored without a sound.
        if (fort != 0) PlaySoundByName("sound\\wav0200.wav");
        break;
      }
      case 6: {
        const uint8_t castle = r.u8();
        const TFortCastleInfo* info = CastleInfo(castle);
        if (!info) break;
        // The whole castle is cleared before reading, so after a short body the unread slots are
        // empty and do not keep old forts.
        for (auto& column : Slots[castle])
          column.fill(0);
        // The bytes come column by column: with 5 rows, the sixth layout byte is slot (2, 1).
        for (int32_t i = 1; i <= info->Columns; ++i)
          for (int32_t j = 1; j <= info->Rows; ++j)
            Slots[castle][size_t(i)][size_t(j)] = r.u8();
        break;
      }
      case 7: {
        const uint8_t flags = r.u8();
        static constexpr const char* kNames[3] = {"Wood", "Gold Mine", "FiberLeather"};
        std::string text;
        for (int32_t b = 0; b < 3; ++b) {
          // Each of the low three bits names one resource: flags 5 has bits 0 and 2 set and lists
          // Wood and FiberLeather with one separator between them.
          if ((flags & (1 << b)) == 0) continue;
          if (!text.empty()) text += "\xA1\x42";  // the Big5 enumeration comma
          text += kNames[b];
        }
        ShowTimedMessage(text + "Editing failure", 2000);
        break;
      }
      default:
        break;
    }
  } catch (const net::RangeError&) {
    // A short body ends the reply; a layout keeps the slots read so far.
  }
}

void RegisterFortEditorMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      70, 8,
      [](std::string_view Payload) {
        if (CastleEdit) CastleEdit->RecvEditResult(Payload);
      },
      kFortOwner);
}

void RegisterFortEditorRequests(net::Composer& Builders) {
  Builders.on(
      70, 8,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!CastleEdit) return;
        out.add(net::Body(70, 8).u8(CastleEdit->RequestedMode).u8(CastleEdit->Castle).take());
      },
      kFortOwner);
  Builders.on(
      70, 10,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!CastleEditForm) return;
        // SwitchTarget is the castle chosen by the window's arrow click, not the current one.
        out.add(net::Body(70, 10).u8(CastleEditForm->SwitchTarget).take());
      },
      kFortOwner);
  Builders.on(
      70, 11,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // An empty payload adds no body at all. The payload is not cleared here, so it stays until
        // something else replaces it.
        if (!CastleEdit || CastleEdit->Payload.empty()) return;
        net::Body body(70, 11);
        for (char c : CastleEdit->Payload)
          body.u8(uint8_t(c));
        out.add(body.take());
      },
      kFortOwner);
  Builders.on(
      39, 64,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!DebugTestForm) return;
        out.add(net::Body(39, 64).u8(DebugTestForm->ResourceNumber).take());
      },
      kFortOwner);
}
