/*
 * Pins the exact wording of the one-line texts that report changes to areas, limits and outbound
 * files, completed updates and a held lock. One table pairs the result of each call with the whole
 * string expected, so a changed space or comma fails too. The texts are built while the table is
 * initialised; the loop after it only compares them.
 */
#include "station/change_texts.hpp"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(ChangeTexts, WhatEachEntrySays) {
  Settings cfg;
  // Used for an area that brings no limit of its own: {"UNIX"} reads -$m200, while
  // AreaLimit::of(75) reads -$m75, and no_size() and local() read none.
  cfg.default_limit = "200";
  // An empty list must read "no files deleted", not "files deleted:" with nothing behind it.
  const std::vector<std::string> none;
  const std::vector<std::string> two = {"C:\\MAIL\\Msg\\UNIX.SQD", "C:\\MAIL\\Msg\\UNIX.SQI"};
  // In the outbound rows the extension picks the word, in either case: .clo gives crash, .FLO
  // normal. An empty last argument makes the entry a Poll; otherwise it is a Send, or a Request
  // for .req, and the line end of "FILES\r\n" is dropped.
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {area_added_text({"UNIX"}, "UNIX", cfg), "Area UNIX added: base UNIX, limit -$m200"},
      {area_added_text({"FIDONEWS.TEST", AreaLimit::of(75)}, "FIDONEWS", cfg),
       "Area FIDONEWS.TEST added: base FIDONEWS, limit -$m75"},
      {area_added_text({"NOSZ", AreaLimit::no_size()}, "NOSZ", cfg),
       "Area NOSZ added: base NOSZ, limit none"},
      {area_added_text({"LOC", AreaLimit::local()}, "LOC", cfg),
       "Area LOC added: base LOC, limit none (a local area)"},
      {area_removed_text("UNIX", "C:\\MAIL\\Msg\\UNIX", two),
       "Area UNIX removed (C:\\MAIL\\Msg\\UNIX); files deleted: C:\\MAIL\\Msg\\UNIX.SQD "
       "C:\\MAIL\\Msg\\UNIX.SQI"},
      {area_removed_text("UNIX", "C:\\MAIL\\Msg\\UNIX", none),
       "Area UNIX removed (C:\\MAIL\\Msg\\UNIX); no files deleted"},
      {area_removed_text("", "C:\\X", none), "Area ? removed (C:\\X); no files deleted"},
      {area_not_removed_text("UNIX", "C:\\U", none),
       "Area UNIX (C:\\U) is still in Squish.Cfg; no files deleted"},
      {limit_changed_text("UNIX", "-$m200", "-$m75"), "Limit of UNIX changed: -$m200 to -$m75"},
      {limit_changed_text("UNIX", "", "-$m75"), "Limit of UNIX changed: none to -$m75"},
      {outbound_written_text("250/0", ".clo", "C:\\OUT\\00fa0000.clo", ""),
       "Poll of 250/0 written: crash, C:\\OUT\\00fa0000.clo"},
      {outbound_written_text("250/0", ".FLO", "C:\\OUT\\00fa0000.FLO", ""),
       "Poll of 250/0 written: normal, C:\\OUT\\00fa0000.FLO"},
      {outbound_written_text("250/0", ".hlo", "C:\\OUT\\00fa0000.hlo", "^C:\\A.ZIP"),
       "Send of 250/0 written: hold, C:\\OUT\\00fa0000.hlo, line ^C:\\A.ZIP"},
      {outbound_written_text("250/0", ".dlo", "C:\\OUT\\00fa0000.dlo", "C:\\A.ZIP"),
       "Send of 250/0 written: direct, C:\\OUT\\00fa0000.dlo, line C:\\A.ZIP"},
      {outbound_written_text("250/0", ".req", "C:\\OUT\\00fa0000.req", "FILES\r\n"),
       "Request of 250/0 written: request, C:\\OUT\\00fa0000.req, line FILES"},
      {cut_short_completed_text("update of Squish.Cfg", {"UNIX", "FIDONEWS.TEST"}),
       "Completed the update of Squish.Cfg an earlier run cut short: UNIX, FIDONEWS.TEST"},
      {cut_short_completed_text("removal of areas from Squish.Cfg", {"C:\\U"}),
       "Completed the removal of areas from Squish.Cfg an earlier run cut short: C:\\U"},
      {lock_held_text("The station's files"),
       "The station's files are being updated by another run; nothing was changed"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace dz
