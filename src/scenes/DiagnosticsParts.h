#pragma once

namespace pz::parts {

// The frame-rate counter, once per run, in a keep-alive object so every
// scene shows it; settings from <assets>/diagnostics/diagnostics.json
// ("showFramerateCounter", off by default; "toggleKey", F3 by default).
// Before any scene is active it waits for the next frame.
void PlaceFramerateCounter();

}  // namespace pz::parts
