/*
 * Sends output to a screen model and the terminal device together, and turns terminal bytes into
 * PC key codes. Output funnels through emit, and the reads and waits flush first so that the
 * operator sees the prompt before the program blocks. Bytes wait in pending_bytes_ until the
 * decoder recognises a key; decoded keys still owed to the caller wait in pending_keys_. An
 * extended key takes two reads, and last_was_scan_ tells the callers which half they hold.
 */
#include "platform/console.hpp"

#include <cstdio>

#include "platform/keys.hpp"
#include "platform/program_exit.hpp"

namespace dz {

using key::kBackspace;
using key::kCtrlC;
using key::kEnter;

// The flag picks the model's console or standard output path; the terminal gets the same raw text
// either way, and one beep for each BEL in it.
void Console::emit(bool console, std::string_view s) {
  if (console) {
    screen_.cput(s);
  } else {
    screen_.sput(s);
  }
  term_.write_text(s);
  for (char c : s) {
    if (c == '\a') term_.beep();
  }
}

void Console::cputs(std::string_view s) {
  emit(true, s);
}
void Console::out(std::string_view s) {
  emit(false, s);
}

// Formats twice: the first pass only measures. It works on a copy because vsnprintf uses up the
// argument list it is given. An empty result or a format error prints nothing.
void Console::vformat(bool console, const char* fmt, va_list ap) {
  va_list probe;
  va_copy(probe, ap);
  int size = std::vsnprintf(nullptr, 0, fmt, probe);
  va_end(probe);
  if (size <= 0) return;
  std::string text(static_cast<std::size_t>(size), '\0');
  std::vsnprintf(text.data(), text.size() + 1, fmt, ap);
  emit(console, text);
}

void Console::cprintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vformat(true, fmt, ap);
  va_end(ap);
}

void Console::printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vformat(false, fmt, ap);
  va_end(ap);
}

void Console::clrscr() {
  screen_.clrscr();
  term_.screen_cleared();
}

void Console::clreol() {
  screen_.clreol();
}
void Console::delline() {
  screen_.delline();
}
void Console::window(int left, int top, int right, int bottom) {
  screen_.window(left, top, right, bottom);
}
void Console::gotoxy(int x, int y) {
  screen_.gotoxy(x, y);
}

// Queued keys go out before new bytes are read. The tag is stripped from the code returned and
// survives only as last_was_scan_.
int Console::next_key(int timeout_ms) {
  if (!pending_keys_.empty()) {
    int k = pending_keys_.front();
    pending_keys_.pop_front();
    last_was_scan_ = (k & kScanTag) != 0;
    return k & ~kScanTag;
  }
  for (;;) {
    if (!pending_bytes_.empty()) {
      Decoded d = decoder_.feed(pending_bytes_, false);
      // A partial sequence gets a short wait for its next byte. If none comes, the second feed
      // tells the decoder that the input is final, so it must settle on what it has.
      if (d.status == Decoded::kPartial) {
        int b = term_.read_byte(kEscapeTimeoutMs);
        if (b >= 0) {
          pending_bytes_ += static_cast<char>(b);
          continue;
        }
        d = decoder_.feed(pending_bytes_, true);
      }
      pending_bytes_.erase(0, static_cast<std::size_t>(d.consumed));
      if (d.status == Decoded::kFound) {
        // The first code is returned now and the scan code queued with its tag: 72 is stored as
        // 328, and the next call gives 72 with last_was_scan_ set.
        if (d.count == 2) pending_keys_.push_back(d.keys[1] | kScanTag);
        last_was_scan_ = false;
        return d.keys[0];
      }
      continue;  // a sequence that is no key
    }
    int b = term_.read_byte(timeout_ms);
    // Timeout and end of input are negative, so they pass through without being mistaken for
    // bytes.
    if (b < 0) return b;
    pending_bytes_ += static_cast<char>(b);
  }
}

int Console::wait_key() {
  flush();
  for (;;) {
    int k = next_key(-1);
    if (k == Terminal::kEnd) leave(0);
    if (k != Terminal::kTimeout) return k;
  }
}

int Console::getch() {
  int k = wait_key();
  // A scan code can have the same value as Ctrl-C, so only an untagged 3 ends the run.
  if (k == kCtrlC && !last_was_scan_) leave(0);
  return k;
}

int Console::getch_raw() {
  return wait_key();
}

int Console::getche() {
  int k = getch();
  if (k != 0 && !last_was_scan_) cputs(std::string(1, static_cast<char>(k)));
  return k;
}

bool Console::kbhit(int timeout_ms) {
  flush();
  if (!pending_keys_.empty()) return true;
  int k = next_key(timeout_ms);
  if (k == Terminal::kTimeout) return false;
  if (k == Terminal::kEnd) leave(0);
  // The key goes back at the front because next_key may just have queued its scan code, which must
  // still come second.
  pending_keys_.push_front(last_was_scan_ ? k | kScanTag : k);
  return true;
}

void Console::drop_typeahead() {
  flush();
  // Both queues are kept when the terminal reports that it dropped nothing.
  if (!term_.drop_typeahead()) return;
  pending_keys_.clear();
  pending_bytes_.clear();
}

void Console::sleep_seconds(int seconds) {
  flush();
  clock_.sleep_ms(seconds * 1000);
}

std::string Console::gets() {
  std::string line;
  for (;;) {
    int k = wait_key();
    if (last_was_scan_) continue;  // the rest of an extended key
    if (k == kCtrlC) leave(0);
    if (k == kEnter) {
      out("\n");
      return line;
    }
    if (k == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        // Steps back, blanks the character and steps back again. With an empty line nothing is
        // echoed, so a prompt before it stays intact.
        out("\b \b");
      }
      continue;
    }
    if (k < 32) continue;  // extended keys and control keys take no place in a line
    line += static_cast<char>(k);
    out(std::string_view(&line.back(), 1));
  }
}

void Console::beep() {
  term_.beep();
}
void Console::cursor_shape(int first, int last) {
  term_.cursor_shape(first, last);
}

void Console::suspend() {
  flush();
  term_.suspend();
}

// The terminal must be taken back before the screen model can be shown on it again.
void Console::resume() {
  term_.resume();
  flush();
}

}  // namespace dz
