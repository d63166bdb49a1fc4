// Whether mail has come in: a normal file in the inbound directory named
// like a weekday's mail bundle (*.mo? to *.su?) or a bare packet (*.pkt),
// matched as DOS find-first matches, without regard to case.
#pragma once

#include "station/run_context.hpp"

namespace dz {

bool inbound_has_mail(const RunContext& ctx);

}  // namespace dz
