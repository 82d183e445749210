#pragma once

namespace fenwix {
class Plug;
}

namespace fenwix::fuzz {

/// Aborts unless `holds`, which makes libFuzzer keep the input as a finding.
void require(bool holds, const char* expectation);

/// Every parameter has a finite value within its range.
void requireSoundParameters(const Plug& plug);

/// Noise comes out finite with the settings as they stand, up to and beyond the latency.
void requireFiniteOutput(Plug& plug);

}  // namespace fenwix::fuzz
