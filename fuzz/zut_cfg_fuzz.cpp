// The Zut.Cfg reader on arbitrary bytes: at most 51 lines; a file taken has
// paths that no DOS path or batch line would choke on, and a refused one
// says why.
#include <string>

#include "fuzz_input.hpp"
#include "station/zut_cfg.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dz::fuzz::check;
  const std::string_view text = dz::fuzz::bytes(data, size);
  check(dz::zut_cfg_lines(text).size() <= 51);
  const dz::ZutCfgResult r = dz::parse_zut_cfg(text);
  if (!r.ok) {
    check(!r.error.empty());
    return 0;
  }
  for (const std::string* p :
       {&r.settings.message_base_parent, &r.settings.inbound, &r.settings.outbound}) {
    for (char c : *p) {
      check(static_cast<unsigned char>(c) > 0x20 && c != 0x7F);
      check(std::string_view(";,\"<>&%*?/|").find(c) == std::string_view::npos);
    }
  }
  check(dz::is_fidonet_address(r.settings.link_address));
  return 0;
}
