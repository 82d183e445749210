#pragma once

namespace fenwix {

/// How the bank turns its bands into sound.
enum BankMode : int {
    kBankModeIIR = 0,           ///< The biquads alone: the Mode "Fast".
    kBankModeIIRCorrected = 1,  ///< The biquads, then a short kernel that takes out their error.
    kBankModeMinimumPhase = 2,  ///< One long kernel without latency.
    kBankModeAnalogPhase = 3,   ///< One long, centred kernel with the prototypes' phase.
    kBankModeLinearPhase = 4,   ///< One long, centred kernel without phase shift: "LinPhase".
};

}  // namespace fenwix
