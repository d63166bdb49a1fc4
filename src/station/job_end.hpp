// How a job ends: the run's exit code, and whether the orphan scan follows,
// as the DOS program's main ran it after a job that returned to it. A job
// entry returns its end; the shell acts on it.
#pragma once

namespace dz {

struct JobEnd {
  // A job's return statement names its code: return 0;
  JobEnd(int exit_code) : code(exit_code) {}

  static JobEnd then_orphan_scan() {
    JobEnd end(0);
    end.orphan_scan_follows = true;
    return end;
  }

  int code;
  bool orphan_scan_follows = false;
};

}  // namespace dz
