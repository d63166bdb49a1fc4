/*
 * Checks how PosixHost runs a batch file as a child and how it replaces the process with another
 * program, both with and without the shell words of DEZAZIV_SHELL. Small scripts write what they
 * were given to files, which the tests then read. An exec that works does not return, so those
 * tests fork first and look at the child's status; an exec that fails is tested in the test
 * process itself.
 */
#include "platform/posix_host.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "support/temp_dir.hpp"

namespace dz {
namespace {

// Runs with DEZAZIV_SHELL as each test sets it, and puts it back afterwards.
class PosixHostTest : public testing::Test {
 protected:
  PosixHostTest() {
    if (const char* v = std::getenv("DEZAZIV_SHELL")) saved_ = v;
    ::unsetenv("DEZAZIV_SHELL");
    // Prints its arguments, one a line, to the file "args".
    dir_.write("shell.sh", "printf '%s\\n' \"$@\" > " + dir_.file("args") + "\n");
  }
  ~PosixHostTest() override {
    if (saved_) {
      ::setenv("DEZAZIV_SHELL", saved_->c_str(), 1);
    } else {
      ::unsetenv("DEZAZIV_SHELL");
    }
  }

  test::TempDir dir_;
  PosixHost host_;
  // Empty if the variable was not set at all, which differs from set to an empty text; the
  // destructor then removes it again.
  std::optional<std::string> saved_;
};

TEST_F(PosixHostTest, BatchRunsThroughBinShAndReturnsItsStatus) {
  dir_.write("zut.bat", "echo ran > " + dir_.file("out") + "\nexit 3\n");
  EXPECT_EQ(host_.run_batch(dir_.file("zut.bat")), 3);
  EXPECT_EQ(dir_.read("out"), "ran\n");
}

TEST_F(PosixHostTest, BatchRunsThroughTheShellWordsWithThePathLast) {
  ::setenv("DEZAZIV_SHELL", ("/bin/sh  " + dir_.file("shell.sh") + "\tone").c_str(), 1);
  // The two blanks and the tab separate words without making empty ones; an empty word would reach
  // sh as the name of its script. zut.bat need not exist, since shell.sh only records its
  // arguments.
  EXPECT_EQ(host_.run_batch(dir_.file("zut.bat")), 0);
  EXPECT_EQ(dir_.read("args"), "one\n" + dir_.file("zut.bat") + "\n");
}

TEST_F(PosixHostTest, BatchGetsDefaultSignalsAndAKilledOneReportsTheSignal) {
  dir_.write("kill.bat", "kill -USR1 $$\nexit 0\n");
  struct sigaction ignore {
  }, old{};
  // An ignored signal stays ignored across an exec. Unless run_batch puts the default action back
  // in the child, the kill would have no effect and the batch would end with 0.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGUSR1, &ignore, &old);
  const int status = host_.run_batch(dir_.file("kill.bat"));
  sigaction(SIGUSR1, &old, nullptr);
  // The result follows the shells' convention of 128 plus the signal number, as 127 below is their
  // status for a command that was not found.
  EXPECT_EQ(status, 128 + SIGUSR1);
}

TEST_F(PosixHostTest, BatchWithAMissingShellReports127) {
  ::setenv("DEZAZIV_SHELL", dir_.file("no-such-shell").c_str(), 1);
  EXPECT_EQ(host_.run_batch(dir_.file("zut.bat")), 127);
}

void on_usr2(int) {}

TEST_F(PosixHostTest, FailedExecReturnsAndKeepsTheSignalHandlers) {
  struct sigaction mine {
  }, old{};
  mine.sa_handler = on_usr2;
  sigaction(SIGUSR2, &mine, &old);
  const Status st = host_.exec_program(dir_.file("DAZUV.COM"), "DAZUV", {"#3"});
  EXPECT_FALSE(st);
  EXPECT_EQ(st.error, "cannot start " + dir_.file("DAZUV.COM") + ": No such file or directory");
  // After a failed exec the caller goes on running, so any signal setting changed for the new
  // program must be back as it was.
  struct sigaction now {};
  sigaction(SIGUSR2, nullptr, &now);
  EXPECT_EQ(now.sa_handler, on_usr2);
  sigaction(SIGUSR2, &old, nullptr);

  ::setenv("DEZAZIV_SHELL", dir_.file("no-such-shell").c_str(), 1);
  const Status through = host_.exec_program(dir_.file("DAZUV.COM"), "DAZUV", {"#3"});
  EXPECT_FALSE(through);
  // The program that could not be started here is the shell, so the error names it and not
  // DAZUV.COM.
  EXPECT_NE(through.error.find(dir_.file("no-such-shell")), std::string::npos) << through.error;
}

// exec_program in a child process; the exit status of that child.
int exec_in_child(PosixHost& host, const std::string& path, const std::string& argv0,
                  const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    host.exec_program(path, argv0, args);
    // Reached only if the exec failed. It keeps the child from going on with the tests, and 99
    // stands apart from the 0 expected of a program that ran.
    _exit(99);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PosixHostTest, ExecStartsTheProgramWithArgumentZero) {
  // The shell's own command line shows the argument zero it was given.
  const std::string script = "tr '\\0' ' ' < /proc/$$/cmdline > " + dir_.file("cmdline");
  EXPECT_EQ(exec_in_child(host_, "/bin/sh", "DAZUV", {"-c", script}), 0);
  // In /proc each argument ends in a NUL byte, the last one too, which tr turns into the blank at
  // the end.
  EXPECT_EQ(dir_.read("cmdline"), "DAZUV -c " + script + " ");
}

TEST_F(PosixHostTest, ExecGoesThroughTheShellWordsWhenSet) {
  ::setenv("DEZAZIV_SHELL", ("/bin/sh " + dir_.file("shell.sh")).c_str(), 1);
  EXPECT_EQ(exec_in_child(host_, dir_.file("DAZUV.COM"), "DAZUV", {"#3"}), 0);
  // The path comes first and the arguments follow. Argument zero, "DAZUV", is not handed to the
  // shell words.
  EXPECT_EQ(dir_.read("args"), dir_.file("DAZUV.COM") + "\n#3\n");
}

TEST_F(PosixHostTest, EnvironmentAndMemory) {
  ::setenv("DEZAZIV_SHELL", "x y", 1);
  EXPECT_EQ(host_.getenv("DEZAZIV_SHELL"), "x y");
  EXPECT_EQ(host_.getenv("DEZAZIV_NO_SUCH_VARIABLE"), std::nullopt);
  EXPECT_GT(host_.free_memory(), 0u);
}

}  // namespace
}  // namespace dz
