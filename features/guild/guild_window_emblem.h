#pragma once
// Where the guild window hands its Emblem page (page 3) to the emblem
// editor, and its Weaponry buttons to the weapon information window. The
// window calls these at the moments named.

#include <cstdint>

class TFq_ArmyForm;
class TFq_HInputDevice;

// Creation: the editor's controls on the window (hidden) and its cleared
// state.
void GuildEmblemPageCreate(TFq_ArmyForm& Form);
// SelectPage: the editor's controls shown on page 3 (Upload only for the
// leader), hidden on the others; on page 3 the preview and file strip are
// refreshed.
void GuildEmblemPageSelected(TFq_ArmyForm& Form, bool Shown, bool Leader);
// Show: the emblem files listed again and the file strip refreshed.
void GuildEmblemPageOpened(TFq_ArmyForm& Form);
// Hide: the strip starts at its first file again.
void GuildEmblemPageClosed(TFq_ArmyForm& Form);
// Paint on page 3: the grid, palette, preview and strip under the controls.
void GuildEmblemPagePaint(TFq_ArmyForm& Form);
// PaintTree on page 3, after the controls: the stroke preview and tips.
void GuildEmblemPageOverlay(TFq_ArmyForm& Form, const TFq_HInputDevice& Device);
// The mouse on page 3; MouseMove answers true while a stroke is drawn.
void GuildEmblemPageMouseDown(TFq_ArmyForm& Form, int32_t X, int32_t Y);
bool GuildEmblemPageMouseMove(TFq_ArmyForm& Form, int32_t X, int32_t Y);
void GuildEmblemPageMouseUp(TFq_ArmyForm& Form);
// The own guild's emblem changed: the file strip lists it.
void GuildEmblemFilesChanged();
// The display's surfaces came back while page 3 shows.
void GuildEmblemPageRestore(TFq_ArmyForm& Form);
// The return to the server list: the editor to its cleared state.
void GuildEmblemPageReset(TFq_ArmyForm& Form);

// Weapon button k (1..11): the weapon information window shows kind k.
void ShowGuildWeaponInfo(uint8_t Kind);
