#pragma once

/// The keys that type no character.
enum VstVirtualKey : int {
    kKeyNone = 0,
    kKeyBackspace = 1,
    kKeyTab = 2,
    kKeyReturn,
    kKeyEscape,
    kKeyHome,
    kKeyEnd,
    kKeyLeft,
    kKeyUp,
    kKeyRight,
    kKeyDown,
    kKeyDelete,
};

/// The bits of VstKeyCode::modifier.
inline constexpr int kModifierShift = 1;
inline constexpr int kModifierAlt = 2;
inline constexpr int kModifierControl = 4;

/// One key press or release.
struct VstKeyCode {
    int character = 0;  ///< What the key types; 0 for a virtual key.
    VstVirtualKey virt = kKeyNone;
    int modifier = 0;
};
