#pragma once

/// Codes of the host's key map.
inline constexpr int kHostKeyCommand = 55;
inline constexpr int kHostKeyControl = 59;

/// Whether the host reports the key as held; false while no host has the plug-in open.
/// Control thread.
bool IsHostKeyDown(int keyCode);

using HostKeyMap = bool (*)(int keyCode);

/// Chooses who answers IsHostKeyDown: the host while it has the plug-in open, or a test. Null
/// means that no key is held.
void SetHostKeyMap(HostKeyMap keyMap);
