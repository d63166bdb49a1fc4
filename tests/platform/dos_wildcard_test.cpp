/*
 * Checks DOS wildcard matching on plain strings and then the search for the first matching file in
 * a real folder. The table fixes the matching rules, and the search test adds the conditions on
 * file kind, hidden names and order.
 */
#include "platform/dos_wildcard.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/posix_file_system.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

TEST(DosMatchTest, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // Name and extension are matched apart, split at the last dot: x.tar.pkt has the extension pkt.
  // A ? may stand for nothing at the end of a part, so XX? takes XX, but not in the middle: A?C
  // refuses AC. *.* also takes a name without an extension, while * alone takes nothing else.
  const Case cases[] = {
      {"*.XX?", "FOO.XXA", true},
      {"*.XX?", "foo.xxa", true},
      {"*.XX?", "FOO.XX", true},
      {"*.XX?", "FOO.X", false},
      {"*.XX?", "FOO.XXAB", false},
      {"*.XX?", "FOO", false},
      {"*.*", "FOO.BAR", true},
      {"*.*", "FOO", true},
      {"*.*", "a.b.c", true},
      {"*", "FOO", true},
      {"*", "FOO.BAR", false},
      {"*.", "FOO", true},
      {"*.", "FOO.BAR", false},
      {"*.mo?", "0000FFFF.MO1", true},
      {"*.mo?", "0000FFFF.TU1", false},
      {"*.pkt", "1234abcd.PKT", true},
      {"*.pkt", "1234abcd.pkt.tmp", false},
      {"*.pkt", "x.tar.pkt", true},
      {"A?C.TXT", "ABC.TXT", true},
      {"A?C.TXT", "AC.TXT", false},
      {"A??", "A", true},
      {"F*R.*", "FOOBAR.X", true},
      {"F*R.*", "FOOBAZ.X", false},
      {"*A*.*", "XXAXX", true},
      {"BAD.SQD", "bad.sqd", true},
      {"BAD.SQD", "bad.sqd2", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_match(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
  }
}

TEST(FindFirstTest, FirstRegularVisibleFileInNameOrder) {
  test::TempDir dir;
  dir.write("b.MO1", "");
  dir.write("a.mo2", "");
  dir.write(".hidden.mo3", "");
  dir.mkdir("0.mo4");
  dir.write("c.pkt", "");
  // A named pipe matches by name but is no regular file.
  ASSERT_EQ(::mkfifo(dir.file("0.mo5").c_str(), 0600), 0);
  PosixFileSystem fs;
  // The hidden file, the folder and the pipe would all sort before a.mo2, so they must be skipped
  // and not just come later.
  EXPECT_EQ(find_first(fs, dir.path(), "*.MO?"), "a.mo2");
  EXPECT_EQ(find_first(fs, dir.path(), "*.pkt"), "c.pkt");
  EXPECT_EQ(find_first(fs, dir.path(), "*.tu?"), std::nullopt);
  EXPECT_EQ(find_first(fs, dir.path(), "*.mo4"), std::nullopt);
  EXPECT_EQ(find_first(fs, dir.path(), "*.mo5"), std::nullopt);
  EXPECT_EQ(find_first(fs, dir.path(), "*.mo3"), std::nullopt);
  // A folder that cannot be listed gives no match, the same as an empty one.
  EXPECT_EQ(find_first(fs, dir.file("missing"), "*.*"), std::nullopt);
}

}  // namespace
}  // namespace dz
