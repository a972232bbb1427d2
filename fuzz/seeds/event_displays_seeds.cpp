// Seeds of the event displays harness: every notice kind, a partner slot
// above 10, bodies cut short, the hop of a present, a missing and an
// out-of-range NPC, ranking pages (oversized, cut) and agreement texts.
#include <string>
#include <vector>

#include "fixtures/event_writers.h"
#include "fixtures/ranking_writers.h"
#include "fixtures/start_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

// The selector byte (0 the notice, 1 the hop, 2 the ranking page), then the body after its major
// and minor.
fixtures::Bytes Seed(uint8_t selector, const std::string& body) {
  fixtures::Bytes out{selector};
  out.insert(out.end(), body.begin() + 2, body.end());
  return out;
}

}  // namespace

void WriteEventDisplaysSeeds(const std::string& root) {
  const std::string t = "event_displays";
  for (uint8_t sub = 1; sub <= 11; ++sub)
    WriteSeed(root, t, "notice_" + std::to_string(sub),
              Seed(0, fixtures::EventNoticeBody(sub, 1234, 3)));
  WriteSeed(root, t, "notice_slot_11", Seed(0, fixtures::EventNoticeBody(9, 5, 11)));
  const std::string cut = fixtures::EventNoticeBody(1, 77);
  WriteSeed(root, t, "notice_cut", Seed(0, cut.substr(0, cut.size() - 2)));
  WriteSeed(root, t, "hop", Seed(1, fixtures::TreasureOpenBody(1)));
  WriteSeed(root, t, "hop_missing", Seed(1, fixtures::TreasureOpenBody(9)));
  WriteSeed(root, t, "hop_past_npcs", Seed(1, fixtures::TreasureOpenBody(40000)));
  WriteSeed(root, t, "hop_cut", fixtures::Bytes{1, 1});
  const std::vector<fixtures::GalaxyRankEntry> ranks{{3, "Ann", 3}, {4, "Bo", 1}, {5, "Cid", 2}};
  WriteSeed(root, t, "rank_page", Seed(2, fixtures::GalaxyRankPageBody(5, 1, ranks)));
  WriteSeed(root, t, "rank_round", Seed(2, fixtures::GalaxyRankPageBody(99, 2, ranks)));
  WriteSeed(root, t, "rank_count_65535",
            Seed(2, fixtures::GalaxyRankPageBody(7, 1, ranks, 65'535)));
  const std::string page = fixtures::GalaxyRankPageBody(8, 2, ranks);
  WriteSeed(root, t, "rank_cut", Seed(2, page.substr(0, page.size() - 30)));
  fixtures::Bytes agreement{3};
  const fixtures::Bytes text = fixtures::MakeAgreementDat({"Use", "", "contract"}, 0x6B);
  agreement.insert(agreement.end(), text.begin(), text.end());
  WriteSeed(root, t, "agreement", agreement);
  agreement.push_back(0);
  WriteSeed(root, t, "agreement_trailing_zero", agreement);
  agreement.back() = 200;
  agreement.push_back(1);
  WriteSeed(root, t, "agreement_past_end", agreement);
}

}  // namespace fuzzseeds
