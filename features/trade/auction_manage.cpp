#include "features/trade/auction_manage.h"

TOq_AuctionManage* AuctionManage = nullptr;

void TOq_AucInlet::Clear() {}
void TOq_AucInlet::ReadListing(std::string_view, bool) {}
void TOq_AucInlet::SendCancel() const {}

TOq_AuctionManage::~TOq_AuctionManage() {
  if (AuctionManage == this) AuctionManage = nullptr;
}

void TOq_AuctionManage::Show() {
  TFq_FixedForm::Show();
}
void TOq_AuctionManage::Hide() {
  TFq_FixedForm::Hide();
}
void TOq_AuctionManage::ClearStands() {}
void TOq_AuctionManage::RevAuction(std::string_view) {}
bool TOq_AuctionManage::IsBranch1() {
  return false;
}

void RegisterAuctionMessages(net::Dispatcher&, net::Composer&) {}
