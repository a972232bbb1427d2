// The display case window: its four places, the choice of the exhibit and
// its release.
#include "features/housing/use_apron_form.h"

#include <string>

#include "data/item_table.h"
#include "features/housing/utensil_manage.h"
#include "features/travel/vehicle_places.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/goods_icon.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"

// Lets the player exhibit a vehicle from the house's case on a display piece and take it back.
// FurnitureNo ties the window to that piece: opening, painting and filling places all first check
// that it still resolves to a display item. Presses on the places go through one sender, which
// leaves a ten-byte body in RequestText for the registered 62/49 builder to pick up. SelectedSlot
// remembers the last place chosen here, so only that one can be released by a right press.
TUseApronForm* DisplayCaseWindow = nullptr;

namespace {
namespace apron {
constexpr const char* kOwner = "features/housing display case";
}  // namespace apron
}  // namespace

TUseApronForm::TUseApronForm() {
  ClassTag = "TUseApronForm";
  const vehicle_places::TFrame frame = vehicle_places::LayFrame(*this, "CarCase", kSlotKind);
  Places = frame.Places;
  // Places count from 1, and each handler takes the widget's tag as its place number.
  for (int32_t n = 1; n <= kPlaces; ++n) {
    Places[size_t(n)]->OnLeftDownTag = [this](int32_t tag) { ChoosePlace(tag); };
    Places[size_t(n)]->OnRightDownTag = [this](int32_t tag) { ReleasePlace(tag); };
  }
  frame.CloseCross->CloseSound = true;
  frame.CloseButton->CloseSound = true;
  if (PicDB) RestrainPicture = PicDB->IndexOrLoad("panel_restrainCarCase_1");
  Visible = false;
}

TUseApronForm::~TUseApronForm() {
  // Destroying an instance that the global does not point to leaves the global alone.
  if (DisplayCaseWindow == this) DisplayCaseWindow = nullptr;
}

bool TUseApronForm::ShowsPiece() const {
  if (FurnitureNo == 0 || !UtensilManage) return false;
  const TGdUtensil* o = UtensilManage->At(UtensilManage->IndexOfUtensil(FurnitureNo));
  return o && TFItem::IsItem39001(o->ItemId);
}

// FurnitureNo has to be set before this call; with 0 the window stays closed without a message.
void TUseApronForm::Show() {
  if (ShowsPiece()) TFq_FixedForm::Show();
}

void TUseApronForm::Hide() {
  TFq_FixedForm::Hide();
  // The restriction panel does not carry over to the next opening.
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
  // Drawn last so that the panel covers the title and the places.
  if (RestrictFlag == 1) vehicle_places::DrawCover(*this, RestrainPicture);
}

void TUseApronForm::SetSlotItem(int32_t Place, std::string_view Record) {
  if (!ShowsPiece() || Place < 1 || Place > kPlaces) return;
  TWk_EquipImage& icon = *Places[size_t(Place)];
  ShowGoodsRecord(icon, Record, GoodsFields::Looks);
  // A record without an item empties the place, so no earlier vehicle's look remains.
  if (icon.ItemId == 0) EmptyGoodsIcon(icon);
}

void TUseApronForm::ChoosePlace(int32_t Place) {
  if (Place < 1 || Place > kPlaces || !UtensilManage) return;
  const TUtensilManage::TGoodsBytes& g = UtensilManage->GarageRecord[size_t(Place)].Goods;
  // Bytes 1 and 2 both zero mark an empty place, which sends nothing.
  if (g[1] == 0 && g[2] == 0) return;
  SelectedSlot = Place;
  Send(FurnitureNo, uint32_t(Place), uint32_t(Place));
}

void TUseApronForm::ReleasePlace(int32_t Place) {
  // SelectedSlot is 0 when nothing was chosen, hence the separate test for place 0.
  if (Place == 0 || Place != SelectedSlot) return;
  SelectedSlot = 0;
  // The place, not the furniture number, leads the release.
  Send(uint16_t(Place), 0, 0);
}

void TUseApronForm::TakeDown(uint16_t Number) {
  SelectedSlot = 0;
  Send(Number, 0, 0);
}

// Packs First at byte 0, Second at 2 and Third at 6, all little-endian. Piece 300 with place 2
// gives 2C 01 02 00 00 00 02 00 00 00. The explicit length keeps the zero bytes in the string.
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
