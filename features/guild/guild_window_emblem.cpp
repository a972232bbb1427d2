// The guild window's Emblem page on the emblem editor, and its Weaponry
// buttons on the weapon information window.
#include "features/guild/guild_window_emblem.h"

#include <memory>

#include "features/guild/guild_emblem_editor.h"
#include "features/guild/guild_window.h"
#include "features/guild/weapon_info_form.h"

// Connects the guild window to its emblem editor and weapon information window. The form owns the
// editor through EmblemPage, and the other functions forward events to it once this one has
// created it. Before that they do nothing, so callers need no check of their own.
void GuildEmblemPageCreate(TFq_ArmyForm& Form) {
  Form.EmblemPage = std::make_unique<TGuildEmblemEditor>(Form);
}

void GuildEmblemPageSelected(TFq_ArmyForm& Form, bool Shown, bool) {
  if (!Form.EmblemPage) return;
  // Open shows Upload to the leader alone.
  if (Shown)
    Form.EmblemPage->Open();
  else
    Form.EmblemPage->Close();
}

void GuildEmblemPageOpened(TFq_ArmyForm& Form) {
  if (Form.EmblemPage) Form.EmblemPage->ListEnsignFiles();
}

// The window can be hidden from any page, so the editor is closed only if it is open.
void GuildEmblemPageClosed(TFq_ArmyForm& Form) {
  if (Form.EmblemPage && Form.EmblemPage->IsOpen()) Form.EmblemPage->Close();
}

void GuildEmblemPagePaint(TFq_ArmyForm& Form) {
  if (Form.EmblemPage) Form.EmblemPage->Paint();
}

void GuildEmblemPageOverlay(TFq_ArmyForm& Form, const TFq_HInputDevice& Device) {
  if (Form.EmblemPage) Form.EmblemPage->PaintOverlay(Device);
}

void GuildEmblemPageMouseDown(TFq_ArmyForm& Form, int32_t X, int32_t Y) {
  if (Form.EmblemPage) Form.EmblemPage->LeftButtonDown(X, Y);
}

// Without an editor the result is false, which leaves the window's own dragging unaffected.
bool GuildEmblemPageMouseMove(TFq_ArmyForm& Form, int32_t X, int32_t Y) {
  return Form.EmblemPage && Form.EmblemPage->MouseMove(X, Y);
}

void GuildEmblemPageMouseUp(TFq_ArmyForm& Form) {
  if (Form.EmblemPage) Form.EmblemPage->LeftButtonUp();
}

void GuildEmblemPageRestore(TFq_ArmyForm& Form) {
  if (Form.EmblemPage) Form.EmblemPage->ListEnsignFiles();
}

void GuildEmblemPageReset(TFq_ArmyForm& Form) {
  if (Form.EmblemPage) Form.EmblemPage->ResetEditor();
}

// Takes no form, so it tests both the global window and its editor.
void GuildEmblemFilesChanged() {
  if (ArmyForm && ArmyForm->EmblemPage) ArmyForm->EmblemPage->ListEnsignFiles();
}

// Kind counts from 1: button tag 0 arrives as 1.
void ShowGuildWeaponInfo(uint8_t Kind) {
  if (ArmyWeaponInfo) ArmyWeaponInfo->ShowWeapon(Kind);
}
