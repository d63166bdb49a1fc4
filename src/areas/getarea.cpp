/*
 * Fills st.area from squish.cfg, cleared first so that a failed read leaves no earlier entries,
 * and returns batch text for the jobs that want it.
 */
#include "areas/getarea.hpp"

#include "areas/catalogue.hpp"

namespace dz {

namespace {

bool block_wanted(Job job) {
  return job != Job::kList && job != Job::kLimits && job != Job::kAdd && job != Job::kRemove;
}

}  // namespace

std::optional<std::string> getarea(Station& st, std::string_view eol) {
  st.area.clear();
  std::string path = st.file("squish.cfg");
  std::string text;
  if (st.io.fs.kind(path) != FileKind::kRegular || !st.io.fs.read_file(path, &text)) {
    st.con().cputs("\n\rAccess Failure!\n\r");
    return std::nullopt;
  }
  st.area = parse_catalogue(text);
  // The table is already filled here, so nullopt alone does not mean that the read failed.
  if (!block_wanted(st.job)) return std::nullopt;
  return maintenance_block(st.area, st.cfg.fpath, false, eol);
}

}  // namespace dz
