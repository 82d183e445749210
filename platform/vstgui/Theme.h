#pragma once

#include "vstgui/CColor.h"

/// The colours of whatever the toolkit draws without an image.
namespace theme {

constexpr CColor kPanel{30, 33, 38};
constexpr CColor kBorder{74, 80, 90};
constexpr CColor kText{220, 224, 230};
constexpr CColor kAccent{76, 160, 223};
constexpr CColor kTextOnAccent{12, 16, 22};
constexpr CColor kShadow{0, 0, 0, 36};

}  // namespace theme
