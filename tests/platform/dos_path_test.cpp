/*
 * Resolves DOS and host paths against a real temporary directory tree, compares the results with
 * the spelling on disk, and maps host directories back to DOS ones. The fixture builds the tree
 * and a table of drives; resolve() passes that table on as an environment lookup, so a test can
 * repoint a drive between calls. Success and path are checked apart, because a path that fails to
 * resolve still reports the host path that was tried.
 */
#include "platform/dos_path.hpp"

#include <gtest/gtest.h>

#include <map>

#include "platform/posix_file_system.hpp"
#include "support/faulty_file_system.hpp"
#include "support/temp_dir.hpp"

namespace dz {
namespace {

class DosPathTest : public testing::Test {
 protected:
  // Dup holds two names that differ only in case, so the tree needs a case-sensitive file system.
  // Drive D lies inside drive C, which lets one file be reached through either.
  DosPathTest() {
    dir_.write("MAIL/Msg/BAD.sqd", "");
    dir_.write("MAIL/Msg/fido.sqd", "");
    dir_.write("mail.bat", "");
    dir_.write("Dup/abc", "");
    dir_.write("Dup/ABC", "");
    drives_["DEZAZIV_DRIVE_C"] = dir_.path();
    drives_["DEZAZIV_DRIVE_D"] = dir_.file("MAIL");
  }

  // Relative names start from MAIL, so Msg\Bad.Sqd finds MAIL/Msg/BAD.sqd.
  ResolvedPath resolve(FileSystem& fs, std::string_view dos) {
    const EnvLookup env = [this](const std::string& name) -> std::optional<std::string> {
      const auto it = drives_.find(name);
      if (it == drives_.end()) return std::nullopt;
      return it->second;
    };
    return resolve_dos_path(fs, env, dir_.file("MAIL"), dos);
  }

  test::TempDir dir_;
  PosixFileSystem fs_;
  std::map<std::string, std::string> drives_;
};

TEST_F(DosPathTest, ResolvesThroughDrivesCaseAndDots) {
  struct Case {
    std::string dos;
    bool ok;
    std::string host;  // relative to the temporary folder
  };
  // An exact spelling wins over a folded one: Dup\abc gives abc, while Abc fits both entries only
  // by folding and gives ABC. A missing last name is accepted as typed, a missing directory is
  // not. In nope\.. the two parts cancel out though nope does not exist, and .. cannot climb above
  // the drive's root.
  const Case cases[] = {
      {"C:\\MAIL\\Msg\\BAD.sqd", true, "MAIL/Msg/BAD.sqd"},
      {"c:\\mail\\msg\\bad.SQD", true, "MAIL/Msg/BAD.sqd"},
      {"C:/MAIL/MSG/FIDO.SQD", true, "MAIL/Msg/fido.sqd"},
      {"C:\\MAIL\\Msg\\New.Sqd", true, "MAIL/Msg/New.Sqd"},
      {"\\Mail\\MSG", true, "MAIL/Msg"},
      {"D:\\Msg\\Bad.Sqd", true, "MAIL/Msg/BAD.sqd"},
      {"Msg\\Bad.Sqd", true, "MAIL/Msg/BAD.sqd"},
      {"..\\MAIL.BAT", true, "MAIL/../mail.bat"},
      {"C:\\MAIL\\.\\nope\\..\\Msg\\\\bad.sqd", true, "MAIL/Msg/BAD.sqd"},
      {"C:\\..\\..\\Mail.Bat", true, "mail.bat"},
      {"C:\\Dup\\abc", true, "Dup/abc"},
      {"C:\\Dup\\ABC", true, "Dup/ABC"},
      {"C:\\Dup\\Abc", true, "Dup/ABC"},
      {"C:\\MAIL\\Nope\\Bad.Sqd", false, "MAIL/Nope/Bad.Sqd"},
      {"C:\\mail.bat\\x", false, "mail.bat/x"},
  };
  for (const Case& c : cases) {
    const ResolvedPath got = resolve(fs_, c.dos);
    EXPECT_EQ(got.ok, c.ok) << c.dos;
    EXPECT_EQ(got.host, dir_.file(c.host)) << c.dos;
  }
}

TEST_F(DosPathTest, DriveRootItself) {
  EXPECT_EQ(resolve(fs_, "C:\\").host, dir_.path());
  EXPECT_TRUE(resolve(fs_, "C:\\").ok);
  drives_["DEZAZIV_DRIVE_C"] = dir_.file("gone");
  const ResolvedPath gone = resolve(fs_, "C:\\");
  EXPECT_FALSE(gone.ok);
  EXPECT_EQ(gone.host, dir_.file("gone"));
}

TEST_F(DosPathTest, DriveWithoutVariableIsTheHostRoot) {
  std::string dos = "Z:";
  // The host path starts with a slash, which becomes the backslash after Z:, so the result is one
  // absolute DOS path.
  for (char c : dir_.file("mail\\MSG/bad.sqd")) dos += c == '/' ? '\\' : c;
  const ResolvedPath got = resolve(fs_, dos);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.host, dir_.file("MAIL/Msg/BAD.sqd"));
  EXPECT_EQ(resolve(fs_, "z:\\").host, "/");
}

TEST_F(DosPathTest, UnreadableDirectoryOnTheWayIsReportedWithThePathTried) {
  test::FaultyFileSystem faulty(fs_);
  // The first listing fails, so mail is never matched to MAIL and the rest keeps the spelling it
  // was given.
  faulty.fail_at(test::FsStep::kListDir, 1, EACCES);
  const ResolvedPath got = resolve(faulty, "C:\\mail\\Msg\\Bad.Sqd");
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.host, dir_.file("mail/Msg/Bad.Sqd"));
}

// A name with no match on disk comes back as it was asked for, under the given directory.
TEST_F(DosPathTest, StationFileKeepsTheSpellingOnDisk) {
  dir_.write("Squish.Cfg", "");
  EXPECT_EQ(station_file(fs_, dir_.path(), "squish.cfg"), dir_.file("Squish.Cfg"));
  EXPECT_EQ(station_file(fs_, dir_.path(), "SQUISH.CFG"), dir_.file("Squish.Cfg"));
  EXPECT_EQ(station_file(fs_, dir_.path(), "zuttimer.lst"), dir_.file("zuttimer.lst"));
  EXPECT_EQ(station_file(fs_, dir_.file("Dup"), "abc"), dir_.file("Dup/abc"));
  EXPECT_EQ(station_file(fs_, dir_.file("Dup"), "aBc"), dir_.file("Dup/ABC"));
}

TEST_F(DosPathTest, HostPathsAreTakenFromTheRootWithoutADrive) {
  struct Case {
    std::string host;
    bool ok;
    std::string found;  // relative to the temporary folder
  };
  const Case cases[] = {
      {dir_.file("MAIL/Msg/BAD.sqd"), true, "MAIL/Msg/BAD.sqd"},
      {dir_.file("mail/msg/Bad.Sqd"), true, "MAIL/Msg/BAD.sqd"},
      {dir_.file("MAIL/Msg/"), true, "MAIL/Msg"},
      {dir_.file("MAIL/Msg/New.Sqd"), true, "MAIL/Msg/New.Sqd"},
      {dir_.file("Dup/Abc"), true, "Dup/ABC"},
      {dir_.file("Dup/abc"), true, "Dup/abc"},
      {dir_.file("MAIL/Nope/Bad.Sqd"), false, "MAIL/Nope/Bad.Sqd"},
  };
  for (const Case& c : cases) {
    const ResolvedPath got = resolve_host_path(fs_, c.host);
    EXPECT_EQ(got.ok, c.ok) << c.host;
    EXPECT_EQ(got.host, dir_.file(c.found)) << c.host;
  }
  // A backslash is part of a host name, never a separator.
  EXPECT_FALSE(resolve_host_path(fs_, dir_.file("MAIL\\Msg/BAD.sqd")).ok);
}

// MAIL/Msg lies under both C and D, and D wins as the deeper root. Whole components must match, so
// /srv/fido/CC is not under /srv/fido/C. A host name with a backslash in it has no DOS form. With
// no drive set, C stands for the host root.
TEST(DosDirOf, TheDriveThatHoldsTheDirectoryMostClosely) {
  const std::map<std::string, std::string> drives = {
      {"DEZAZIV_DRIVE_C", "/srv/fido/C"},
      {"DEZAZIV_DRIVE_D", "/srv/fido/C/MAIL/"},
      {"DEZAZIV_DRIVE_E", "relative/E"},
  };
  const EnvLookup env = [&](const std::string& name) -> std::optional<std::string> {
    const auto it = drives.find(name);
    if (it == drives.end()) return std::nullopt;
    return it->second;
  };
  const EnvLookup none = [](const std::string&) { return std::nullopt; };
  struct Case {
    const EnvLookup& env;
    const char* dir;
    std::optional<std::string> dos;
  } cases[] = {
      {env, "/srv/fido/C/BT", "C:\\BT"},
      {env, "/srv/fido/C", "C:\\"},
      {env, "/srv/fido/C/MAIL/Msg", "D:\\Msg"},
      {env, "/srv/fido/C/MAIL", "D:\\"},
      {env, "/srv/fido/CC", std::nullopt},
      {env, "/srv/other", std::nullopt},
      {env, "/srv/fido/C/a\\b", std::nullopt},
      {none, "/srv/fido/C/MAIL/", "C:\\srv\\fido\\C\\MAIL"},
      {none, "/", "C:\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_dir_of(c.env, c.dir), c.dos) << c.dir;
}

// Where the lengths agree, the bytes that must not match differ by 0x20, as the two cases of a
// letter do: 0x5F and 0x7F, 0xE4 and 0xC4, 0x5B and 0x7B. Folding that bit without a check for
// letters would make them equal.
TEST(SameNameTest, FoldsAsciiLettersOnly) {
  EXPECT_TRUE(same_name("Mail.Bat", "MAIL.BAT"));
  EXPECT_TRUE(same_name("", ""));
  EXPECT_FALSE(same_name("mail.bat", "mail.ba"));
  EXPECT_FALSE(same_name("a_", "A\x7f"));
  EXPECT_FALSE(same_name("\xe4", "\xc4"));
  EXPECT_FALSE(same_name("[", "{"));
}

}  // namespace
}  // namespace dz
