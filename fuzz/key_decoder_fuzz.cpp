// The key decoder on arbitrary terminal input: the same keys come out
// whether the bytes arrive all at once or one at a time; a result never
// takes more bytes than it was given and takes some unless it waits for
// more; a key is one byte or 0 and a scan code; and once the Escape timeout
// has expired nothing is left waiting.
#include <string>
#include <vector>

#include "fuzz_input.hpp"
#include "platform/key_decoder.hpp"

namespace {

using dz::Decoded;
using dz::fuzz::check;

// The key, or 0 and the scan code of an extended key.
using Key = std::pair<int, int>;

// Decodes pending until the decoder waits for more bytes (or, expired,
// until none is left); the bytes taken leave pending.
void drain(dz::KeyDecoder& decoder, std::string& pending, bool expired, std::vector<Key>* keys) {
  while (!pending.empty()) {
    const Decoded d = decoder.feed(pending, expired);
    check(d.consumed >= 0 && static_cast<std::size_t>(d.consumed) <= pending.size());
    if (d.status == Decoded::kPartial) {
      check(!expired && d.consumed == 0 && d.count == 0);
      return;
    }
    check(d.consumed > 0);
    if (d.status == Decoded::kFound) {
      check(d.count == 1 ? d.keys[0] >= 0 && d.keys[0] <= 0xFF
                         : d.count == 2 && d.keys[0] == 0 && d.keys[1] > 0);
      keys->emplace_back(d.keys[0], d.count == 2 ? d.keys[1] : 0);
    } else {
      check(d.count == 0);
    }
    pending.erase(0, static_cast<std::size_t>(d.consumed));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in = dz::fuzz::bytes(data, size);
  std::vector<Key> at_once, byte_by_byte;
  {
    dz::KeyDecoder decoder;
    std::string pending(in);
    drain(decoder, pending, false, &at_once);
    drain(decoder, pending, true, &at_once);
  }
  {
    dz::KeyDecoder decoder;
    std::string pending;
    for (const char byte : in) {
      pending += byte;
      drain(decoder, pending, false, &byte_by_byte);
    }
    drain(decoder, pending, true, &byte_by_byte);
  }
  check(at_once == byte_by_byte);
  return 0;
}
