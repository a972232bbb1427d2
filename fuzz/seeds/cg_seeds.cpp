// Seeds of the CG pack and the help-mode trigger text.
#include "fixtures/cg_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

// Covers two targets: cg_scene takes packs of numbered scene blocks, and cg_triggers takes plain
// text. The scene variants are edited copies, so the sample and its block stay the same for the
// later seeds.
void WriteCgSeeds(const std::string& root) {
  using fixtures::CgScene;
  const std::string t = "cg_scene";
  const CgScene sample = fixtures::SampleCgScene();
  const fixtures::Bytes block = fixtures::MakeCgScene(sample);
  WriteSeed(root, t, "sample", fixtures::MakeCgPack({{501, block}}));
  WriteSeed(root, t, "empty", fixtures::MakeCgPack({}));
  // The pack holds one block but is told to state a count of 9. The next seed keeps the count and
  // gives the block an offset of 100000 instead.
  WriteSeed(root, t, "lying_count", fixtures::MakeCgPack({{501, block}}, 9));
  WriteSeed(root, t, "lying_offset", fixtures::MakeCgPack({{501, block, 100000}}));
  WriteSeed(root, t, "cut_block", fixtures::MakeCgPack({{501, fixtures::Truncated(block, 40)}}));
  CgScene lumps = sample;
  lumps.Lumps = {{1, {"", 0, 0, {1}}, 800, 600}, {50, {"", 10, 10, {1, 1}}, 20, 20}};
  // Needs the sample scene to have at least one event, since Events[0] is not checked.
  lumps.Events[0].Conditions.push_back({fixtures::CgConditionBody({3, 1, 7, 3}), {}});
  // The second entry is the untouched sample under another number, so the pack holds two blocks
  // that differ.
  WriteSeed(root, t, "lumps",
            fixtures::MakeCgPack({{501, fixtures::MakeCgScene(lumps)}, {12003, block}}));
  CgScene version = sample;
  version.Version = 2;
  WriteSeed(root, t, "version2", fixtures::MakeCgPack({{501, fixtures::MakeCgScene(version)}}));

  const std::string u = "cg_triggers";
  auto text = [](const std::string& s) { return fixtures::Bytes(s.begin(), s.end()); };
  WriteSeed(root, u, "two_groups",
            text(fixtures::MakeCgEveText(
                {{101, 1, 300, 200, 1, 1, {{132, 140, 50, 20, 9}}}, {102, 2, 0, 0, 0, 3, {}}})));
  // The third line has a letter where the well-formed text has a number.
  WriteSeed(root, u, "bad_line", text("101\r\n1\r\nx\r\n"));
  // The group has no items, yet -4 is given as its count.
  WriteSeed(root, u, "negative_count", text(fixtures::MakeCgEveText({{1, 1, 0, 0, 0, 0, {}, -4}})));
}

}  // namespace fuzzseeds
