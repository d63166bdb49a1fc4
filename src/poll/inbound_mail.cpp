#include "poll/inbound_mail.hpp"

#include "platform/dos_wildcard.hpp"

namespace dz {

bool inbound_has_mail(const RunContext& ctx) {
  static constexpr const char* kPatterns[] = {"*.mo?", "*.tu?", "*.we?", "*.th?",
                                              "*.fr?", "*.sa?", "*.su?", "*.pkt"};
  // An empty setting is the root of the drive, as "\*.mo?" finds it (the
  // host root on a host-form station).
  const ResolvedPath dir = ctx.resolve(ctx.cfg.dir_or_root(ctx.cfg.inbound));
  if (!dir.ok || ctx.fs.kind(dir.host) != FileKind::kDirectory) return false;
  for (const char* pattern : kPatterns) {
    if (find_first(ctx.fs, dir.host, pattern)) return true;
  }
  return false;
}

}  // namespace dz
