#include "vst/AudioEffectX.h"

bool AudioEffectX::beginEdit(int index) {
    return callHost(kHostBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(int index) {
    return callHost(kHostEndEdit, index) != 0;
}

bool AudioEffectX::ioChanged() {
    return callHost(kHostIOChanged) != 0;
}

std::string AudioEffectX::getHostVendorString() {
    char vendor[kHostVendorCapacity + 1] = {};
    callHost(kHostGetVendorString, 0, 0, vendor);
    return vendor;
}
