/*
 * Checks how the text of a Zut.Cfg becomes station settings or one refusal message. The parsing
 * tests start from kStation, as it is or with lines replaced, let zut_cfg() lay the map out as a
 * whole file, hand that to parse_zut_cfg() and look at ok, the settings or the exact error text.
 * Two tests go below that and call zut_cfg_value() and zut_cfg_lines() directly, for cutting a
 * line at its bar and for splitting text into reads. Values are found by line number alone, so
 * long lines, the line count and Ctrl-Z matter as much as the values themselves.
 */
#include "station/zut_cfg.hpp"

#include <gtest/gtest.h>

#include <map>

namespace dz {
namespace {

// A 51-line Zut.Cfg with the given lines (1-based) set and "|comment" elsewhere.
std::string zut_cfg(const std::map<int, std::string>& values, const char* eol = "\r\n",
                    int count = 51) {
  std::string text;
  for (int line = 1; line <= count; ++line) {
    auto it = values.find(line);
    // The conditional yields a std::string even for the literal, so + eol appends text. A line
    // missing from the map begins with its bar and so has an empty value.
    text += (it != values.end() ? it->second : "|comment") + eol;
  }
  return text;
}

// The keys are line numbers because the parser goes by position; the words after the bars are only
// comments. Tests that alter a value work on a copy.
const std::map<int, std::string> kStation = {
    {16, "COLOR|display"},     {17, "C:\\MAIL|base"}, {18, "C:\\MAIL\\IN|in"},
    {19, "C:\\MAIL\\OUT|out"}, {23, "250|net"},       {24, "0|node"},
    {25, "2:250/0|link"},      {39, "200|limit"},     {46, "1.07|version"},
};

// The slash is in this list because these are DOS paths; the refusals of host paths further down
// have the same list without it. The tests compare the whole text, so a change of wording in the
// parser has to be made here too.
const char* const kPathRefusal17 =
    "Zut.Cfg line 17 (message-base directory) holds a blank, a control character or one of ; , "
    "\" < > & % * ? /";
const char* const kPathRefusal18 =
    "Zut.Cfg line 18 (inbound directory) holds a blank, a control character or one of ; , \" < > "
    "& % * ? /";
const char* const kPathRefusal19 =
    "Zut.Cfg line 19 (outbound directory) holds a blank, a control character or one of ; , \" < "
    "> & % * ? /";

TEST(ZutCfg, ReadsTheFixedLinesInBothLineEnds) {
  for (const char* eol : {"\r\n", "\n"}) {
    ZutCfgResult r = parse_zut_cfg(zut_cfg(kStation, eol));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.settings.display_kind, "COLOR");
    EXPECT_EQ(r.settings.message_base_parent, "C:\\MAIL");
    EXPECT_EQ(r.settings.inbound, "C:\\MAIL\\IN");
    EXPECT_EQ(r.settings.outbound, "C:\\MAIL\\OUT");
    EXPECT_EQ(r.settings.boss_net, "250");
    EXPECT_EQ(r.settings.boss_node, "0");
    EXPECT_EQ(r.settings.link_address, "2:250/0");
    EXPECT_EQ(r.settings.limit_option(), "-$m200");
    EXPECT_EQ(r.settings.version, "1.07");
  }
}

TEST(ZutCfg, LineValues) {
  struct Case {
    const char* line;
    const char* value;
  } cases[] = {
      {"C:\\MAIL| base directory\n", "C:\\MAIL"},
      {"C:\\MAIL |dir\n", "C:\\MAIL "},  // a blank before the bar belongs to the value
      {"no bar here\n", "no bar here"},
      {"\n", ""},
      {"|starts with a bar\n", ""},
      {"a|b|c\n", "a"},
      {"last line without end", "last line without end"},
  };
  // The value ends at the first bar, so "a|b|c" gives "a"; without a bar it ends at the line end
  // or the end of the text.
  for (const Case& c : cases) EXPECT_EQ(zut_cfg_value(c.line), c.value) << c.line;
}

TEST(ZutCfg, EmptyLimitLeavesTheOptionAlone) {
  auto values = kStation;
  // This line has no bar either, and still counts as an empty value rather than an error.
  values[39] = "";
  ZutCfgResult r = parse_zut_cfg(zut_cfg(values));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.settings.limit_option(), "-$m");
}

TEST(ZutCfg, LongLinesArriveInPiecesOf79) {
  // The 100 x's are read as 79 and then 21 with their line end. The 79 y's fill one read exactly,
  // which leaves their line end as the fourth piece and "end" as the fifth.
  std::string text = std::string(100, 'x') + "\n" + std::string(79, 'y') + "\nend\n";
  auto lines = zut_cfg_lines(text);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], std::string(79, 'x'));
  EXPECT_EQ(lines[1], std::string(21, 'x') + "\n");
  EXPECT_EQ(lines[2], std::string(79, 'y'));
  EXPECT_EQ(lines[3], "\n");  // the line end of a 79-character line is a read of its own
  EXPECT_EQ(lines[4], "end\n");
}

TEST(ZutCfg, CtrlZEndsTheText) {
  // A complete station follows the Ctrl-Z, so a count of 30 shows that nothing behind it is read:
  // counted in, it would give more than the 46 lines needed.
  std::string text = zut_cfg(kStation, "\r\n", 30) + "\x1a" + zut_cfg(kStation);
  ZutCfgResult r = parse_zut_cfg(text);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Zut.Cfg has 30 lines; at least 46 are needed");
}

TEST(ZutCfg, RefusesWhatItCannotHoldWhole) {
  // The first three values are one character over their limits: 42 for 41, 7 for 6 and 6 for 5.
  // The last carries a NUL and is built with its length of 9, as the constructor from a plain
  // literal would stop at the NUL and leave "2:250".
  struct Case {
    int line;
    std::string value;
    const char* error;
  } cases[] = {
      {17, std::string(42, 'p') + "|",
       "Zut.Cfg line 17 (message-base directory) is longer than 41 characters"},
      {39, "1234567|", "Zut.Cfg line 39 (default message limit) is longer than 6 characters"},
      {46, "1.0.77|", "Zut.Cfg line 46 (version) is longer than 5 characters"},
      {25, std::string("2:250\0/0|", 9), "Zut.Cfg line 25 (link address) holds a NUL byte"},
  };
  for (const Case& c : cases) {
    auto values = kStation;
    values[c.line] = c.value;
    ZutCfgResult r = parse_zut_cfg(zut_cfg(values));
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.error, c.error);
  }
  auto fits = kStation;
  // The bar is not counted: 41 characters in front of it still fit, which pins the limit from the
  // other side.
  fits[17] = std::string(41, 'p') + "|";
  EXPECT_TRUE(parse_zut_cfg(zut_cfg(fits)).ok);
}

TEST(ZutCfg, RefusesValuesThatAreNotWhatTheyShouldBe) {
  // "20 " is no number because a blank before the bar stays in the value, and "C:\MAIL " fails for
  // the same reason. An address needs its zone, and a dot behind the node must be followed by a
  // point.
  struct Case {
    int line;
    std::string value;
    const char* error;
  } cases[] = {
      {39, "abc|", "Zut.Cfg line 39 (default message limit) is neither empty nor a number"},
      {39, "20 |", "Zut.Cfg line 39 (default message limit) is neither empty nor a number"},
      {25, "|", "Zut.Cfg line 25 (link address) is not a FidoNet address (zone:net/node)"},
      {25, "250/0|", "Zut.Cfg line 25 (link address) is not a FidoNet address (zone:net/node)"},
      {25, "2:250/x|", "Zut.Cfg line 25 (link address) is not a FidoNet address (zone:net/node)"},
      {25, "2:250/0.|", "Zut.Cfg line 25 (link address) is not a FidoNet address (zone:net/node)"},
      {17, "C:\\MAIL |", kPathRefusal17},
      {18, "C:\\IN;BOUND|", kPathRefusal18},
      {19, "C:\\OUT,BOUND|", kPathRefusal19},
      // A batch interpreter would run `Del C:\MAIL>NUL\Msg\*.XX?` as `Del C:\MAIL`.
      {17, "C:\\MAIL>NUL|", kPathRefusal17},
      {17, "C:\\MAIL<X|", kPathRefusal17},
      {17, "C:\\MAIL&DEL|", kPathRefusal17},
      {17, "C:\\%MAIL%|", kPathRefusal17},
      {18, "C:\\IN*|", kPathRefusal18},
      {18, "C:\\IN?|", kPathRefusal18},
      {19, "C:/OUT|", kPathRefusal19},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the file to one bad line, so the error can only be about
    // that line.
    auto values = kStation;
    values[c.line] = c.value;
    ZutCfgResult r = parse_zut_cfg(zut_cfg(values));
    EXPECT_FALSE(r.ok) << c.value;
    EXPECT_EQ(r.error, c.error);
  }
  // A comment line over 79 characters shifts every later line: the values
  // read then are other lines' text, and the file is refused.
  auto shifted = kStation;
  shifted[10] = std::string(100, ';');
  EXPECT_FALSE(parse_zut_cfg(zut_cfg(shifted)).ok);

  // The point is optional: "21:1/100.5" has one, the other two do not.
  for (const char* good : {"2:250/0|", "21:1/100.5|", "1:2/3|"}) {
    auto values = kStation;
    values[25] = good;
    EXPECT_TRUE(parse_zut_cfg(zut_cfg(values)).ok) << good;
  }
}

TEST(ZutCfg, FortySixLinesAreEnough) {
  EXPECT_TRUE(parse_zut_cfg(zut_cfg(kStation, "\n", 46)).ok);
  // Cutting the file to 45 lines drops just the version line, and the error reports the count, not
  // a bad version.
  ZutCfgResult r = parse_zut_cfg(zut_cfg(kStation, "\n", 45));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Zut.Cfg has 45 lines; at least 46 are needed");
}

TEST(ZutCfg, NulOutsideTheValuesIsHarmless) {
  auto values = kStation;
  values[3] = std::string("com\0ment", 8);
  values[17] = std::string("C:\\MAIL|com\0ment", 16);
  EXPECT_TRUE(parse_zut_cfg(zut_cfg(values)).ok);
}

// Lines 17 to 19 as given, the rest of the station as kStation has it.
std::map<int, std::string> with_paths(const char* base, const char* in, const char* out) {
  // The bars are added here so that the cases can give bare paths; an empty path becomes a line
  // such as "|in", which has an empty value.
  auto values = kStation;
  values[17] = std::string(base) + "|base";
  values[18] = std::string(in) + "|in";
  values[19] = std::string(out) + "|out";
  return values;
}

TEST(ZutCfg, TheFormOfLines17To19IsTheStationsForm) {
  struct Case {
    const char* base;
    const char* in;
    const char* out;
    StationForm form;
    const char* msg_dir;
  } cases[] = {
      {"C:\\MAIL", "C:\\MAIL\\IN", "C:\\MAIL\\OUT", StationForm::kDos, "C:\\MAIL\\Msg"},
      {"MAIL", "", "\\OUT", StationForm::kDos, "MAIL\\Msg"},
      {"", "", "", StationForm::kDos, "\\Msg"},
      {"/srv/fido", "/srv/fido/in", "/srv/fido/out", StationForm::kHost, "/srv/fido/Msg"},
      {"/srv/fido/", "", "/var/spool/ftn/out", StationForm::kHost, "/srv/fido/Msg"},
      {"", "/srv/in", "", StationForm::kHost, "/Msg"},
      {"/", "/in", "/out", StationForm::kHost, "/Msg"},
      // What only a DOS path may not hold, a host path may: its separator,
      // a backslash and a colon are names.
      {"/srv/fido.old", "/srv/a\\b", "/srv/c:d", StationForm::kHost, "/srv/fido.old/Msg"},
  };
  for (const Case& c : cases) {
    const ZutCfgResult r = parse_zut_cfg(zut_cfg(with_paths(c.base, c.in, c.out)));
    ASSERT_TRUE(r.ok) << c.base << ": " << r.error;
    EXPECT_EQ(r.settings.form, c.form) << c.base;
    EXPECT_EQ(r.settings.msg_dir(), c.msg_dir) << c.base;
    EXPECT_EQ(r.settings.outbound, c.out);
  }
}

TEST(ZutCfg, RefusesPathsOfTwoFormsAndParentComponents) {
  const char* const host_chars = "holds a blank, a control character or one of ; , \" < > & % * ?";
  struct Case {
    const char* base;
    const char* in;
    const char* out;
    std::string error;
  } cases[] = {
      {"/srv/fido", "C:\\MAIL\\IN", "/srv/out",
       "Zut.Cfg line 18 (inbound directory) is a DOS path, line 17 a host path: lines 17 to 19 "
       "must share one form"},
      {"C:\\MAIL", "", "/srv/out",
       "Zut.Cfg line 19 (outbound directory) is a host path, line 17 a DOS path: lines 17 to 19 "
       "must share one form"},
      {"", "/srv/in", "OUT",
       "Zut.Cfg line 19 (outbound directory) is a DOS path, line 18 a host path: lines 17 to 19 "
       "must share one form"},
      {"/srv/fi do", "", "", std::string("Zut.Cfg line 17 (message-base directory) ") + host_chars},
      {"/srv", "/srv/in;x", "", std::string("Zut.Cfg line 18 (inbound directory) ") + host_chars},
      {"/srv", "", "/srv/%OUT%", std::string("Zut.Cfg line 19 (outbound directory) ") + host_chars},
      {"/srv", "", "/srv/out*", std::string("Zut.Cfg line 19 (outbound directory) ") + host_chars},
      {"/srv/../etc", "", "", "Zut.Cfg line 17 (message-base directory) holds a .. component"},
      {"/srv/fido/..", "", "", "Zut.Cfg line 17 (message-base directory) holds a .. component"},
      {"/srv", "/srv/in", "/srv/../out",
       "Zut.Cfg line 19 (outbound directory) holds a .. component"},
      {"C:\\MAIL\\..\\X", "", "", "Zut.Cfg line 17 (message-base directory) holds a .. component"},
      {"..\\MAIL", "", "", "Zut.Cfg line 17 (message-base directory) holds a .. component"},
      {"C:..\\MAIL", "", "", "Zut.Cfg line 17 (message-base directory) holds a .. component"},
      {"C:\\MAIL", "..", "", "Zut.Cfg line 18 (inbound directory) holds a .. component"},
  };
  for (const Case& c : cases) {
    const ZutCfgResult r = parse_zut_cfg(zut_cfg(with_paths(c.base, c.in, c.out)));
    EXPECT_FALSE(r.ok) << c.base;
    EXPECT_EQ(r.error, c.error) << c.base;
  }
  // A host path holds as many characters as a DOS path; names that only
  // begin or end with dots are no parent components.
  const std::string long_host = "/" + std::string(41, 'h');
  // The leading slash counts too: with 41 h's it makes 42 characters, one over the limit.
  EXPECT_EQ(parse_zut_cfg(zut_cfg(with_paths(long_host.c_str(), "", ""))).error,
            "Zut.Cfg line 17 (message-base directory) is longer than 41 characters");
  for (const char* fine : {"/srv/.../x", "/srv/..x", "/srv/x..", "C:\\MAIL\\...", "C:\\MAIL.."}) {
    const ZutCfgResult r = parse_zut_cfg(zut_cfg(with_paths(fine, "", "")));
    EXPECT_TRUE(r.ok) << fine << ": " << r.error;
  }
}

}  // namespace
}  // namespace dz
