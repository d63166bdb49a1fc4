#include "e2e/dezaziv_run.hpp"

namespace dz::e2e {

PtyOptions dezaziv(const std::vector<std::string>& args, const std::string& cwd, const Env& env) {
  PtyOptions o;
  o.argv = {DZ_BINARY};
  o.argv.insert(o.argv.end(), args.begin(), args.end());
  o.cwd = cwd;
  o.env = env;
  return o;
}

PtyOptions dezaziv_after(std::string_view before, const std::vector<std::string>& args,
                         const std::string& cwd, const Env& env) {
  PtyOptions o = dezaziv({}, cwd, env);
  // $0 is the program, $1 the text, the rest its arguments; exec keeps the process id.
  o.argv = {"/bin/sh", "-c", "printf '%s\\n' \"$1\"; shift; exec \"$0\" \"$@\"", DZ_BINARY,
            std::string(before)};
  o.argv.insert(o.argv.end(), args.begin(), args.end());
  return o;
}

}  // namespace dz::e2e
