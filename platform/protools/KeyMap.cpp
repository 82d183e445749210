/*
 * Passes key queries to a replaceable function, without which no key is held.
 */
#include "protools/KeyMap.h"

namespace {

HostKeyMap gKeyMap = nullptr;

}  // namespace

bool IsHostKeyDown(int keyCode) {
    return gKeyMap && gKeyMap(keyCode);
}

void SetHostKeyMap(HostKeyMap keyMap) {
    gKeyMap = keyMap;
}
