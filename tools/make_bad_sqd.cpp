// make_bad_sqd: writes a Squish bad-message base (.SQD) with real frames, from
// a small text description (the sample station) or in bulk (the benchmark).
// Description: one message per line, AREA|from|to|subject|text[|killed] or
// AREA|from|to|subject|text|slack:BYTES; empty lines and lines starting with #
// are skipped. In every field \r is a line break of the text, \| a bar, \\ a
// backslash and \xNN any byte. A killed message is a frame the tosser freed,
// its bytes left in place; slack is what a reused frame keeps behind its
// message. The bulk base holds both as a base after a few tosses does.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "squish_frame_writer.hpp"

namespace {

constexpr const char* kUsage =
    "usage: make_bad_sqd DESCRIPTION.txt OUTPUT.SQD\n"
    "       make_bad_sqd --bulk SIZE_MIB [--tags N] [--seed S] OUTPUT.SQD\n"
    "       make_bad_sqd --frame-at OFFSET BASE.SQD\n"
    "Writes a Squish bad-message base. DESCRIPTION has one message a line:\n"
    "  AREA|from|to|subject|text[|killed]   (killed: a freed frame)\n"
    "  AREA|from|to|subject|text|slack:BYTES (a reused frame, BYTES behind it)\n"
    "(\\r breaks a text line, \\| \\\\ \\xNN escape). --bulk writes SIZE_MIB MiB of\n"
    "about 2 KiB messages over N area tags (default 40), seeded by S (default 1);\n"
    "a quarter of its frames freed, a tenth of the others reused with slack.\n"
    "--frame-at prints the offset of the first frame at or after OFFSET.\n";

// 4000 MiB stays 96 MiB below the 4 GiB that 32-bit offsets reach, which leaves room for the last
// message of a bulk run to go past the size asked for.
constexpr int kMaxBulkMib = 4000;  // frame offsets are 32-bit
constexpr int kMaxBulkTags = 10000;
constexpr dz::NetAddress kUplink{2, 250, 1, 0};
// Message ids from 1, as in a fresh base.
constexpr std::uint32_t kFirstUmsgid = 1;

// Returns 2 so that callers can return its result as the exit code; failures while writing a base
// give 1 instead.
int usage_error(std::string_view why) {
  std::cerr << "make_bad_sqd: " << why << "\n" << kUsage;
  return 2;
}

// Accepts s only when the whole of it is a decimal number within min and max, both included:
// "12x", "+5" and an empty string all give nullopt.
std::optional<long> parse_count(std::string_view s, long min, long max) {
  long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
  return v;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits a description line at its unescaped bars, resolving the escapes.
std::optional<std::vector<std::string>> split_fields(std::string_view line) {
  // Starting with one empty field makes n bars give n + 1 fields, so "a||b" yields three with the
  // middle one empty, and callers can rely on the count.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '|') {
      fields.emplace_back();
      continue;
    }
    if (c != '\\') {
      fields.back() += c;
      continue;
    }
    // Moves on to the escaped character; a backslash that ends the line has none and makes the
    // whole line malformed.
    if (++i == line.size()) return std::nullopt;
    switch (line[i]) {
      case 'r':
        fields.back() += '\r';
        break;
      case '|':
      case '\\':
        fields.back() += line[i];
        break;
      // Takes exactly two hex digits: \x41 gives 4 * 16 + 1 = 65, an "A", and a third digit would
      // be plain text. The length checks turn an escape cut short by the end of the line into an
      // error.
      case 'x': {
        const int hi = i + 1 < line.size() ? hex_digit(line[i + 1]) : -1;
        const int lo = i + 2 < line.size() ? hex_digit(line[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        fields.back() += static_cast<char>(hi * 16 + lo);
        // Leaves i on the second digit; the loop's own step then moves past it.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return fields;
}

// A base that could not be written whole is not left behind (a device or
// other special file given as the output stays, of course).
int drop_output(std::ofstream& out, const std::string& out_path) {
  // Closed before the removal, so that no buffered bytes are written later. The error_code
  // overloads keep a failed check or removal from throwing, and the result is 1 in every case, for
  // callers to return as the exit code.
  out.close();
  std::error_code ec;
  if (std::filesystem::is_regular_file(out_path, ec)) std::filesystem::remove(out_path, ec);
  return 1;
}

// Adds the closing lines of an echo message to body, with the sender's net/node in the origin,
// SEEN-BY and PATH lines. The zone is fixed at 2, which matches the addresses both callers build.
std::string echo_text(std::string body, const dz::NetAddress& orig) {
  const std::string addr = std::to_string(orig.net) + "/" + std::to_string(orig.node);
  body += "\r\r--- make_bad_sqd\r * Origin: Sample point of the bad base (2:" + addr + ")\r";
  // The \x01 escape ends before PATH only because P is not a hex digit; a word starting with A to
  // F would be swallowed into it.
  body += "SEEN-BY: " + addr + " 250/1\r\x01PATH: " + addr + "\r";
  return body;
}

// Converts the description one line at a time, writing as it goes. The input is opened first, so a
// mistyped input path does not truncate an existing output file.
int from_description(const std::string& in_path, const std::string& out_path) {
  std::ifstream in(in_path, std::ios::binary);
  if (!in) {
    std::cerr << "make_bad_sqd: cannot open " << in_path << "\n";
    return 1;
  }
  std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::cerr << "make_bad_sqd: cannot create " << out_path << "\n";
    return 1;
  }
  dz::SquishFrameWriter writer(out, "Bad", kFirstUmsgid);
  std::string line;
  int line_no = 0;
  std::uint32_t serial = 0x3C1A0000;
  while (std::getline(in, line)) {
    ++line_no;
    // getline removes only the LF and the stream is binary, so a description with CRLF lines still
    // has its CR here. It must go before the next test, or a blank line would not look empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto fields = split_fields(line);
    // Stays empty unless there are exactly six fields, so with five, seven or a failed split both
    // flags below are false. The check after them then lets through only five fields, or six with
    // a known last one.
    const std::string last = fields && fields->size() == 6 ? (*fields)[5] : std::string();
    const bool killed = last == "killed";
    const bool slack = last.starts_with("slack:");
    if (!fields || (fields->size() != 5 && !killed && !slack)) {
      std::cerr << in_path << ":" << line_no
                << ": expected AREA|from|to|subject|text[|killed|slack:BYTES]"
                   " (escapes \\r \\| \\\\ \\xNN)\n";
      return drop_output(out, out_path);
    }
    const auto& f = *fields;
    dz::SquishMessage m;
    m.orig = {2, 250, static_cast<std::uint16_t>(100 + line_no), 0};
    m.dest = kUplink;
    m.from = f[1];
    m.to = f[2];
    m.subject = f[3];
    m.written.minute = line_no % 60;
    m.control = dz::squish_control(f[0], m.orig, ++serial, "make_bad_sqd 1.0");
    m.text = echo_text(f[4], m.orig);
    m.killed = killed;
    // Drops the six characters of "slack:". The escapes in the rest were already resolved by
    // split_fields, so the slack can hold any byte.
    if (slack) m.slack = last.substr(6);
    writer.add(m);
  }
  // The writer holds back the last frame and the base header until finish, so this call is needed
  // for a complete base; it also reports stream failures, which add does not return.
  if (!writer.finish()) {
    std::cerr << "make_bad_sqd: writing " << out_path << " failed\n";
    return drop_output(out, out_path);
  }
  return 0;
}

// Area tags in the style of echo names, distinct for any count asked for.
std::string bulk_tag(int i) {
  static constexpr const char* kStems[] = {"FIDO",  "NET",   "LINUX", "DOS",   "OS2",
                                           "HAM",   "UNIX",  "BBS",   "MODEM", "AMIGA",
                                           "ATARI", "CHESS", "SCIFI", "GAMES", "PASCAL"};
  static constexpr const char* kKinds[] = {".GENERAL", ".TALK", "_DEV", ".HELP", ".TEST", ""};
  constexpr int stems = sizeof kStems / sizeof kStems[0];
  constexpr int kinds = sizeof kKinds / sizeof kKinds[0];
  // The stem changes fastest, then the kind: 0 is FIDO.GENERAL, 14 PASCAL.GENERAL, 15 FIDO.TALK.
  // The 15 stems and 6 kinds give 90 plain tags; from there a number is added, so 90 is
  // FIDO.GENERAL1.
  std::string tag = std::string(kStems[i % stems]) + kKinds[(i / stems) % kinds];
  if (i >= stems * kinds) tag += std::to_string(i / (stems * kinds));
  return tag;
}

// Joins random words until the text has at least the given number of bytes; the last word is kept
// whole, so the result can be a few bytes longer.
std::string bulk_words(std::mt19937_64& rng, std::size_t bytes) {
  static constexpr const char* kWords[] = {
      "the",    "mail",    "node",   "point",  "echo",     "toss",   "packet", "modem",
      "zone",   "net",     "call",   "night",  "session",  "link",   "areas",  "message",
      "reply",  "sysop",   "bbs",    "files",  "request",  "hub",    "feed",   "squish",
      "origin", "tearing", "config", "uplink", "downlink", "binkley"};
  // Both bounds of the distribution are included, hence the - 1.
  std::uniform_int_distribution<int> pick(0, sizeof kWords / sizeof kWords[0] - 1);
  std::string text;
  std::size_t line = 0;
  while (text.size() < bytes) {
    const std::string_view w = kWords[pick(rng)];
    // The space is not counted here, so a line can reach 73 characters: 68, a space and a word of
    // four.
    if (line + w.size() > 72) {
      text += '\r';
      line = 0;
    } else if (line > 0) {
      text += ' ';
      ++line;
    }
    text += w;
    line += w.size();
  }
  return text;
}

int bulk(long mib, long tags, long seed, const std::string& out_path) {
  // Declared before the stream so that it is destroyed after it: the stream still uses this memory
  // when its destructor flushes. It is set before open, since a library may ignore a buffer given
  // later.
  std::vector<char> buffer(std::size_t{1} << 20);
  std::ofstream out;
  out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  out.open(out_path, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::cerr << "make_bad_sqd: cannot create " << out_path << "\n";
    return 1;
  }
  // Every random choice below draws from this one generator, so a seed repeats its base with the
  // same standard library. Adding, dropping or reordering a draw changes all that follows it.
  std::mt19937_64 rng(static_cast<std::uint64_t>(seed));
  std::uniform_int_distribution<long> pick_tag(0, tags - 1);
  std::uniform_int_distribution<int> text_size(1500, 2100);
  std::uniform_int_distribution<int> node(1, 999);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> slack_size(8, 400);
  // Widened before the shift, as 4000 MiB does not fit a signed 32-bit number.
  const std::uint64_t target = static_cast<std::uint64_t>(mib) << 20;
  dz::SquishFrameWriter writer(out, "Bad", kFirstUmsgid);
  // Unsigned arithmetic, so large seeds wrap instead of overflowing. Seed 1 starts at 0x10000 and
  // its first message gets 0x10001.
  std::uint32_t serial = static_cast<std::uint32_t>(seed) * 0x10000u;
  // The size is checked before each message, so the base ends at or just past the target, not
  // below it.
  while (writer.size() < target) {
    dz::SquishMessage m;
    m.orig = {2, 250, static_cast<std::uint16_t>(node(rng)), 0};
    m.dest = kUplink;
    m.from = "Sysop " + std::to_string(m.orig.node);
    m.to = "All";
    // At most 32 characters (23, a space and a word of eight), too short for bulk_words to put a
    // line break into the subject.
    m.subject = bulk_words(rng, 24);
    m.control = dz::squish_control(bulk_tag(static_cast<int>(pick_tag(rng))), m.orig, ++serial,
                                   "make_bad_sqd 1.0");
    m.text = echo_text(bulk_words(rng, static_cast<std::size_t>(text_size(rng))), m.orig);
    // After a toss that found the areas of some of them, a quarter of the
    // frames are free; a tenth of the others took a freed frame of a longer
    // message, whose tail stays behind them.
    m.killed = percent(rng) < 25;
    // A killed message makes no second draw and keeps its slack empty. A tenth of the remaining
    // three quarters makes about 7.5% of all frames with slack.
    if (!m.killed && percent(rng) < 10) {
      m.slack = echo_text(bulk_words(rng, static_cast<std::size_t>(slack_size(rng))), m.orig);
      // Appended as a char, because adding the literal "\0" would add nothing. It stands for the
      // final NUL that ended the longer message.
      m.slack += '\0';
    }
    writer.add(m);
  }
  if (!writer.finish()) {
    std::cerr << "make_bad_sqd: writing " << out_path << " failed\n";
    return drop_output(out, out_path);
  }
  return 0;
}

// Walks the frames of a base by their lengths from the first one.
int frame_at(std::string_view offset_text, const std::string& path) {
  std::uint64_t offset = 0;
  const auto [end, ec] =
      std::from_chars(offset_text.data(), offset_text.data() + offset_text.size(), offset);
  if (ec != std::errc{} || end != offset_text.data() + offset_text.size()) {
    return usage_error("OFFSET must be a number");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return usage_error("cannot open " + path);
  // The first frame follows the 256-byte base header, so an offset up to 256 is answered with 256
  // without reading a frame.
  std::uint64_t at = 256;
  unsigned char header[28];
  while (at < offset) {
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
      std::cerr << "make_bad_sqd: no frame at or after " << offset << " in " << path << "\n";
      return 1;
    }
    // Bytes 12 to 15 hold the frame's length, low byte first. The top byte is cast before its
    // shift, since as a promoted int it could run into the sign bit.
    const std::uint32_t length = header[12] | header[13] << 8 | header[14] << 16 |
                                 static_cast<std::uint32_t>(header[15]) << 24;
    // The length leaves out the frame header itself: a frame at 256 with length 2000 puts the next
    // one at 256 + 28 + 2000 = 2284.
    at += sizeof header + length;
  }
  std::cout << at << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage_error("nothing to do");
  if (args[0] == "-h" || args[0] == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (args[0] == "--frame-at") {
    if (args.size() != 3) return usage_error("--frame-at needs OFFSET and BASE.SQD");
    return frame_at(args[1], args[2]);
  }
  // Bulk mode is recognised only by its first argument; anything else must be exactly an input and
  // an output path.
  if (args[0] != "--bulk") {
    if (args.size() != 2 || args[0].starts_with("-")) return usage_error("expected two paths");
    return from_description(args[0], args[1]);
  }
  long tags = 40;
  long seed = 1;
  std::optional<long> mib;
  std::string out_path;
  // Starts at 0 so that --bulk is read like the other options, together with its value. As it is
  // known to be the first argument, mib is set or the program has returned before *mib is used
  // below.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--bulk" || a == "--tags" || a == "--seed") {
      if (!has_value) return usage_error(a + " needs a value");
      // Steps over the value, so the loop does not take it for the output path. An option in its
      // place, as in "--tags --seed", fails in parse_count.
      const std::string& v = args[++i];
      if (a == "--bulk") {
        mib = parse_count(v, 1, kMaxBulkMib);
        if (!mib) return usage_error("SIZE_MIB must be 1 to " + std::to_string(kMaxBulkMib));
      } else if (a == "--tags") {
        const auto n = parse_count(v, 1, kMaxBulkTags);
        if (!n) return usage_error("N must be 1 to " + std::to_string(kMaxBulkTags));
        tags = *n;
      } else {
        const auto n = parse_count(v, 0, 0x7FFFFFFF);
        if (!n) return usage_error("S must be a number 0 to 2147483647");
        seed = *n;
      }
    } else if (a.starts_with("-") || !out_path.empty()) {
      // Reached for an unknown option and also for a second output path.
      return usage_error("unexpected argument " + a);
    } else {
      out_path = a;
    }
  }
  if (out_path.empty()) return usage_error("no output path");
  return bulk(*mib, tags, seed, out_path);
}
