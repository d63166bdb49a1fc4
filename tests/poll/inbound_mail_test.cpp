/*
 * Checks when the inbound directory counts as holding mail, which depends on the names of the
 * files directly in it, whatever their content.
 */
#include "poll/inbound_mail.hpp"

#include <gtest/gtest.h>

#include "support/station_fixture.hpp"

namespace dz {
namespace {

TEST(InboundMail, BundlesOfAnyWeekdayAndPacketsCount) {
  struct Case {
    const char* name;
    bool mail;
  } cases[] = {
      {"0A1B2C3D.MO1", true},  {"0a1b2c3d.tu0", true},   {"12345678.We9", true},
      {"12345678.TH2", true},  {"12345678.FR1", true},   {"12345678.SA5", true},
      {"12345678.SU0", true},  {"12345678.PKT", true},   {"12345678.pkt", true},
      {"12345678.MO", true},  // DOS pads the name: "?" also matches nothing
      {"12345678.TIC", false}, {"12345678.ZIP", false},  {"README", false},
      {"12345678.PK", false},  {"12345678.MOXX", false}, {".12345678.PKT", false},  // hidden
  };
  for (const Case& c : cases) {
    // Each case needs a station of its own, since a matching file left from an earlier case would
    // make the later false ones fail.
    test::StationFixture st;
    st.write(std::string("Inbound/") + c.name, "x");
    ScriptedTerminal term;
    Console con(term, st.clock);
    EXPECT_EQ(inbound_has_mail(st.context(con)), c.mail) << c.name;
  }
}

TEST(InboundMail, NoneInAMissingOrEmptyDirectoryOrInSubdirectories) {
  test::StationFixture st;
  ScriptedTerminal term;
  Console con(term, st.clock);
  EXPECT_FALSE(inbound_has_mail(st.context(con)));  // no Inbound folder
  st.write("Inbound/X.PKT/inner", "x");             // a directory named like a packet
  EXPECT_FALSE(inbound_has_mail(st.context(con)));
}

TEST(InboundMail, TheDirectoryIsFoundInAnyCase) {
  test::StationFixture st;
  // The other tests write to Inbound. On a case-sensitive file system INBOUND is a different name,
  // so the lookup has to ignore case.
  st.write("INBOUND/12345678.PKT", "x");
  ScriptedTerminal term;
  Console con(term, st.clock);
  EXPECT_TRUE(inbound_has_mail(st.context(con)));
}

}  // namespace
}  // namespace dz
