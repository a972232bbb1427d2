// The display case window: its four places, the choice of the exhibit and
// its release.
#include "features/housing/use_apron_form.h"

#include <string>

#include "data/item_table.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"

TUseApronForm* DisplayCaseWindow = nullptr;

namespace {
namespace apron {

constexpr const char* kOwner = "features/housing display case";
constexpr int32_t kPlaceSize = 167;
constexpr int32_t kPlacePitch = 171;

void Clear(TWk_EquipImage& icon) {
  icon.ItemId = 0;
  icon.Count = 0;
  icon.PictureIndex = -1;
  icon.PictureName.clear();
  icon.SetHint("");
}

}  // namespace apron
}  // namespace

TUseApronForm::TUseApronForm() {
  namespace a = apron;
  ClassTag = "TUseApronForm";
  const int32_t screenW = ScreenWidth > 0 ? ScreenWidth : 800;
  const int32_t screenH = ScreenHeight > 0 ? ScreenHeight : 600;
  SetPicture("Form_CarCase", (screenW - kWidth) / 2, (screenH - kHeight) / 2, kWidth, kHeight,
             false, 0, 0, 0, 0);
  for (int32_t n = 1; n <= kPlaces; ++n) {
    auto* icon = new TWk_EquipImage(this);
    icon->ClassTag = "CarCase";
    icon->SetPicture("", 19 + a::kPlacePitch * ((n - 1) / 2), 64 + a::kPlacePitch * ((n - 1) % 2),
                     a::kPlaceSize, a::kPlaceSize, false, 0, 0, 0, 0);
    icon->SetSourceKind(kSlotKind, 0);
    icon->Tag = n;
    icon->Draggable = 0;
    icon->OnLeftDownTag = [this](int32_t tag) { ChoosePlace(tag); };
    icon->OnRightDownTag = [this](int32_t tag) { ReleasePlace(tag); };
    Places[size_t(n)] = icon;
  }
  NewActionButton(this, "Btn_Close_S_1", 330, 26, 18, 18, [this] { Hide(); })->CloseSound = true;
  NewActionButton(this, "Btn_Close_1", 162, 415, 56, 20, [this] { Hide(); })->CloseSound = true;
  if (PicDB) RestrainPicture = PicDB->IndexOrLoad("panel_restrainCarCase_1");
  Visible = false;
}

TUseApronForm::~TUseApronForm() {
  if (DisplayCaseWindow == this) DisplayCaseWindow = nullptr;
}

bool TUseApronForm::ShowsPiece() const {
  if (FurnitureNo == 0 || !UtensilManage) return false;
  const TGdUtensil* o = UtensilManage->At(UtensilManage->IndexOfUtensil(FurnitureNo));
  return o && TFItem::IsItem39001(o->ItemId);
}

void TUseApronForm::Show() {
  if (ShowsPiece()) TFq_FixedForm::Show();
}

void TUseApronForm::Hide() {
  TFq_FixedForm::Hide();
  RestrictFlag = 0;
}

void TUseApronForm::Paint() {
  // The piece was taken away while the window stood open.
  if (!ShowsPiece()) return Hide();
  TFq_FixedForm::Paint();
  if (!PicDB) return;
  const TPoint o = AbsolutePos();
  // The title lies loose in the installation's default folder.
  for (int32_t tries = 0; tries < 2 && TitlePicture < 0; ++tries) {
    PicDB->LoadBmpFile(ExeDir + "default\\", "Form_Display", 0, true);
    TitlePicture = PicDB->IndexOfName("Form_Display");
  }
  if (TitlePicture >= 0)
    PicDB->DrawRect(TitlePicture, o.X + 151, o.Y + 11, TRect{0, 0, 71, 40}, true, 0);
  if (RestrictFlag == 1 && RestrainPicture >= 0)
    PicDB->Draw(RestrainPicture, o.X + 190, o.Y + 64, true, 0);
}

void TUseApronForm::SetSlotItem(int32_t Place, std::string_view Record) {
  if (!ShowsPiece() || Place < 1 || Place > kPlaces) return;
  net::Reader r(Record, 1);
  r.need(TUtensilManage::kGoodsBytes);
  // The record's offsets; reader positions count from 1.
  const auto at = [&r](size_t offset) { r.seek(offset + 1); };
  TWk_EquipImage& icon = *Places[size_t(Place)];
  at(1);
  const uint16_t id = r.u16();
  icon.Count = r.u8();
  icon.Wear = r.u8();
  at(26);
  icon.InsertedItemId = r.u16();
  icon.TimeValue = r.f64();
  icon.PlusLevel = r.u8();
  icon.Attribute3 = r.u8();
  icon.LookItemId = r.u16();
  if (id == 0) return apron::Clear(icon);
  icon.ItemId = id;
  icon.PictureName.clear();
  icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(id) : -1;
  icon.SetHint(ItemTable ? ItemTable->GetName(id) : std::string());
}

void TUseApronForm::ChoosePlace(int32_t Place) {
  if (Place < 1 || Place > kPlaces || !UtensilManage) return;
  const TUtensilManage::TGoodsBytes& g = UtensilManage->GarageRecord[size_t(Place)].Goods;
  if (g[1] == 0 && g[2] == 0) return;
  SelectedSlot = Place;
  Send(FurnitureNo, uint32_t(Place), uint32_t(Place));
}

void TUseApronForm::ReleasePlace(int32_t Place) {
  if (Place == 0 || Place != SelectedSlot) return;
  SelectedSlot = 0;
  // The place, not the furniture number, leads the release.
  Send(uint16_t(Place), 0, 0);
}

void TUseApronForm::TakeDown(uint16_t Number) {
  SelectedSlot = 0;
  Send(Number, 0, 0);
}

void TUseApronForm::Send(uint16_t First, uint32_t Second, uint32_t Third) {
  uint8_t text[10];
  platform::StoreLE16(text, First);
  platform::StoreLE32(text + 2, Second);
  platform::StoreLE32(text + 6, Third);
  RequestText.assign(reinterpret_cast<const char*>(text), sizeof text);
  if (FConnect) FConnect->Send(62, 49, 0);
}

void RegisterDisplayCaseRequests(net::Composer& Builders) {
  Builders.on(
      62, 49,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (DisplayCaseWindow)
          out.add(net::Body(62, 49).bytes(DisplayCaseWindow->RequestText).take());
      },
      apron::kOwner);
}

void RegisterWindowClasses_useApron(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TUseApronForm", registration::WindowClass<TUseApronForm>(
                                           "features/housing", {&DisplayCaseWindow}));
}
