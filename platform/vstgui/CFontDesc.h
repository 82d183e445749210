#pragma once

/// A font of the system.
struct CFontDesc {
    const char* name;
    /// The height of the em square in pixels.
    int size;
};

constexpr CFontDesc kNormalFont{"Arial", 12};
constexpr CFontDesc kNormalFontSmall{"Arial", 11};

enum CHoriTxtAlign { kLeftText, kCenterText, kRightText };
