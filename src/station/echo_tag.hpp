// Checks for names that become words in the station's files: area tags read
// from the bad-message base (untrusted, they come from the network) and names
// the operator types (trusted more). Also the escaped form of a refused tag
// for the screen. Pure functions on bytes; nothing here reads or writes files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dz {

// Longest tag that fits an entry of the new-area list.
constexpr std::size_t kMaxTagLength = 39;

// 1 to 39 bytes, each printable ASCII 33..126 and none of the characters that
// split, comment, quote, expand or redirect in Squish.Cfg, Msged.Cfg or a batch
// file; not starting with + - or . (an option, a hidden or relative name).
bool plausible_echo_tag(std::string_view tag);

// The tag with leading and trailing blanks (0x20) dropped when that form is a
// plausible tag, as the tosser drops them; otherwise the tag unchanged.
std::string_view trimmed_tag(std::string_view tag);

// Printable ASCII 0x21..0x7E as is (backslash doubled), every other byte as
// \xNN with upper-case hex digits. The result is printable ASCII only and
// tells distinct inputs apart.
std::string escape_tag(std::string_view raw);

// A name the operator typed: refused only where it would break a file: empty,
// longer than 39, a blank or control byte, one of ; , " %, or a leading - or /.
bool operator_name_ok(std::string_view name);

}  // namespace dz
