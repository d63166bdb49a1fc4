// A Terminal for tests: keys are queued up front (then the input ends), the
// program's output is kept as the transcript a pipe would get, and the last
// presented screen, beeps, cursor shapes, clears and suspends are recorded.
// Not a model of a real terminal's drawing: use the screen for positions.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/screen.hpp"
#include "platform/terminal.hpp"
#include "platform/transcript_terminal.hpp"

namespace dz {

class ScriptedTerminal : public Terminal {
 public:
  // keys: the input bytes, e.g. "y\r" or "\x1b[A"; after them, end of input.
  explicit ScriptedTerminal(std::string_view keys = {}, bool utf8 = true);

  // Queues more input bytes behind those already queued.
  void add_keys(std::string_view keys);
  // Queues a pause: a read with a timeout finds nothing (a wait without a
  // limit passes over it).
  void add_pause();

  const std::string& transcript() const { return transcript_; }
  // The screen as last presented (before a key read, a wait or the end).
  const Screen& screen() const { return screen_; }
  int presents() const { return presents_; }
  int beeps() const { return beeps_; }
  int clears() const { return clears_; }
  int suspends() const { return suspends_; }
  int resumes() const { return resumes_; }
  const std::vector<std::pair<int, int>>& cursor_shapes() const { return shapes_; }
  // Input bytes (and pauses) not read yet.
  std::size_t unread() const { return input_.size(); }
  int drops() const { return drops_; }

  // Runs when a timed read times out at a pause, with the time it waited
  // (a test binds it to a fake clock); may be empty.
  std::function<void(int timeout_ms)> on_timeout;
  // Whether drop_typeahead acts as a terminal's does: the keys queued up to
  // the next pause are dropped. Off: scripted keys are kept, as in a pipe.
  bool flushes_typeahead = false;
  // Whether it stands for a transcript (standard output not a terminal).
  bool transcript_mode = false;

  void write_text(std::string_view cp437) override { transcript_term_.write_text(cp437); }
  void screen_cleared() override { ++clears_; }
  void present(const Screen& screen) override;
  void beep() override { ++beeps_; }
  bool is_transcript() const override { return transcript_mode; }
  void cursor_shape(int first, int last) override { shapes_.emplace_back(first, last); }
  int read_byte(int timeout_ms) override;
  bool drop_typeahead() override;
  void suspend() override { ++suspends_; }
  void resume() override { ++resumes_; }

 private:
  static constexpr int kPause = -1;

  class Queue : public ByteSource {
   public:
    Queue(ScriptedTerminal& owner, std::deque<int>& q) : owner_(owner), q_(q) {}
    int read_byte(int timeout_ms) override;

   private:
    ScriptedTerminal& owner_;
    std::deque<int>& q_;
  };

  std::deque<int> input_;
  Queue queue_{*this, input_};
  std::string transcript_;
  TranscriptTerminal transcript_term_;
  Screen screen_;
  int presents_ = 0, beeps_ = 0, clears_ = 0, suspends_ = 0, resumes_ = 0, drops_ = 0;
  std::vector<std::pair<int, int>> shapes_;
};

}  // namespace dz
