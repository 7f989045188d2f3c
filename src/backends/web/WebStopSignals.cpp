#include "app/StopSignals.h"

namespace pz {

// WASI has no signals: a web run ends when its host stops calling it.
StopSignals::StopSignals() = default;
StopSignals::~StopSignals() = default;
int StopSignals::received() { return 0; }
const char* StopSignals::Describe(int) { return "a stop signal"; }

}  // namespace pz
