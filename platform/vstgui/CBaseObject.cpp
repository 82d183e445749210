#include "vstgui/CBaseObject.h"

void CBaseObject::forget() {
    // The count stays at 1 during the destructor, so that a Ref made there cannot delete twice.
    if (referenceCount == 1) {
        delete this;
    } else {
        --referenceCount;
    }
}
