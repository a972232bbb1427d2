#include "features/trade/auction_windows.h"

TOq_AuctionManage::TOq_AuctionManage() {
  ClassTag = "TOq_AuctionManage";
}
void TOq_AuctionManage::Paint() {
  TFq_FixedForm::Paint();
}

void TOq_AucInlet::SellClick() {}
void TOq_AucInlet::BidClick() {}
void TOq_AucInlet::CancelClick() {}

TOq_AucSellForm::TOq_AucSellForm() {
  ClassTag = "TOq_AucSellForm";
}
TOq_AucBidForm::TOq_AucBidForm() {
  ClassTag = "TOq_AucBidForm";
}
TOq_AucInfoForm::TOq_AucInfoForm() {
  ClassTag = "TOq_AucInfoForm";
}
