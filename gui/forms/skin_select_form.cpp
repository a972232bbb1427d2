/*
 * Lets the user pick a skin from a text list, then passes its colour to the interface handler and
 * reloads its pictures. The constructor builds the list and the two close buttons; Layout gives
 * them their places afterwards. A click on a line runs through OnItemClick to SelectSkin, which
 * reads SkinColors and SkinFolders at the same index, so both must follow the list's order.
 */
#include "gui/forms/skin_select_form.h"

#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"

TFq_SkinSelectForm* SkinSelectForm = nullptr;

namespace {

TFq_FixedButton* NewSkinCloseButton(TFq_SkinSelectForm& Form) {
  auto* button = new TFq_FixedButton(&Form);
  button->OnLeftUp = [&Form] { Form.Hide(); };
  button->Focusable = false;
  button->CloseSound = true;
  return button;
}

// The folder part of a path, separator kept ('\' or '/').
std::string SkinFolderOf(const std::string& Path) {
  // For "skins/red/a.bmp" the last separator is at 9, so the first 10 characters, "skins/red/",
  // are kept; a bare file name gives an empty folder.
  const size_t cut = Path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : Path.substr(0, cut + 1);
}

}  // namespace

TFq_SkinSelectForm::TFq_SkinSelectForm() {
  ClassTag = "TFq_SkinSelectForm";
  PixelHitTest = false;
  if (PicDB) SkinIcon = PicDB->IndexOfName("icon_Skin_1");
  ListPanel = new TFq_panel(this);
  ListPanel->HoverLook = false;
  SkinList = new TFq_SelectText(ListPanel);
  SkinList->OnItemClick = [this](int32_t Index) { SelectSkin(Index); };
  CloseButton = NewSkinCloseButton(*this);
  CloseButton2 = NewSkinCloseButton(*this);
  CloseButton2->SetHint("[ESC]");
}

void TFq_SkinSelectForm::Layout() {
  // The form's own size comes first, because both close buttons below are placed from Width and
  // Height.
  SetPicture("form_module_1", 100, 30, 218, 218, true, 0, 0, 218, 218);
  SetBorders(58, 61, 147, 150);
  ListPanel->SetPicture("panel10", 60, 62, 100, 100, true, 0, 0, 50, 50);
  ListPanel->SetBorders(7, 7, 7, 7);
  SkinList->SetBounds(5, 6, 90, 90);
  CloseButton->SetPicture("Btn_Close_s_1", Width - 45, 26, 17, 17, true, 0, 0, 17, 17);
  CloseButton2->SetPicture("Btn_Close_1", (Width - 70) / 2 + 8, Height - 37, 56, 20, true, 0, 0, 56,
                           20);
}

void TFq_SkinSelectForm::Paint() {
  TFq_panel::Paint();
  if (Visible && PicDB && SkinIcon >= 0) PicDB->Draw(SkinIcon, Left + 35, Top + 27, true, 0);
}

void TFq_SkinSelectForm::SelectSkin(int32_t Index) {
  if (Index < 0 || size_t(Index) >= SkinColors.size() || size_t(Index) >= SkinFolders.size())
    return;
  // The colour goes out even when the current skin is chosen again; only the picture reload is
  // skipped then.
  if (UIHandler) UIHandler->SetSkinColor(SkinColors[size_t(Index)]);
  if (Index == CurrentSkin) return;
  if (PicDB) PicDB->ReloadFolder(SkinFolderOf(SkinFolders[size_t(Index)]), 0);
  CurrentSkin = Index;
}
