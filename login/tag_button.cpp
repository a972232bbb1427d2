#include "login/tag_button.h"

#include "graphics/pic_db.h"
#include "gui/components/panel.h"
#include "gui/lists/select_text.h"

void TLoginButton::Paint() {
  if (SrcW == 0 && Visible && ResolvePicture()) {
    const int32_t w = PicDB->PicWidth(PictureIndex);
    const int32_t h = PicDB->PicHeight(PictureIndex) / 3;
    if (w > 0 && h > 0) {
      UseSrcRect = true;
      SrcW = w;
      SrcH = h;
      SetSize(w, h);
    }
  }
  TFq_FixedButton::Paint();
}

void FitModulePanelSkin(TFq_panel& Panel) {
  if (Panel.SrcW != 0 || !PicDB) return;
  const int32_t picture = PicDB->IndexOfName(Panel.PictureName);
  if (picture < 0) return;
  Panel.SrcW = PicDB->PicWidth(picture);
  Panel.SrcH = PicDB->PicHeight(picture);
}

void TLoginBox::Paint() {
  // A box given its picture by name and its size apart draws that picture
  // over its size: without the layout it would draw an empty source.
  const bool sized = Width != 0 && Height != 0;
  if (Visible && (!sized || SrcW == 0 || SrcH == 0) && ResolvePicture()) {
    const int32_t w = sized ? Width : PicDB->PicWidth(PictureIndex);
    const int32_t h = sized ? Height : PicDB->PicHeight(PictureIndex);
    if (w > 0 && h > 0) {
      // The layout starts the caret over; what is typed already keeps it.
      const int32_t caret = CaretPos, column = CaretColumn;
      SetPicture(PictureName, Left, Top, w, h, false, 0, 0, w, h);
      CaretPos = caret;
      CaretColumn = column;
    }
  }
  TFq_Editor::Paint();
}

void TLoginComboBox::Paint() {
  if (Width == 0 && Visible && ResolvePicture()) {
    const int32_t w = PicDB->PicWidth(PictureIndex);
    const int32_t h = PicDB->PicHeight(PictureIndex);
    if (w > 0 && h > 0) {
      const int32_t caret = CaretPos, column = CaretColumn;
      SetPicture(PictureName, Left, Top, w, h, false, 0, 0, w, h);
      CaretPos = caret;
      CaretColumn = column;
      if (DropBackPicture < 0) DropBackPicture = PicDB->IndexOfName("panel44");
      // The window's own choice survives the layout.
      const TFq_SelectText::IndexHook choose = List->OnItemSelect;
      SetArrowPicture("");
      SetupDropDown();
      if (choose) List->OnItemSelect = choose;
      const std::vector<std::string> items = List->Lines;
      ClearItems();
      for (const std::string& item : items)
        AddItem(item);
    }
  }
  THv_ComboBox::Paint();
}

TFq_FixedButton* AddLoginButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                int32_t w, int32_t h, int32_t tag) {
  auto* button = new TLoginButton(parent);
  button->PictureName = picture;
  button->SetPosition(x, y);
  button->SetSize(w, h);
  button->Tag = tag;
  return button;
}
