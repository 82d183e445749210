#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct FT_FaceRec_;

namespace win32 {

struct Glyph {
    /// Relative to the pen, which stands on the baseline.
    RECT bounds{};
    int advance = 0;

    /// From 0 to 255 for each pixel of `bounds`, row after row.
    std::vector<BYTE> coverage;
};

/// An installed font at one size. Each glyph is rendered once, when it is first needed.
class Typeface {
public:
    /// The closest installed font, which stays loaded until the program ends. Null, with a line on
    /// standard error, when the system has none.
    static Typeface* find(const LOGFONTA& description);

    /// Takes over `face`, whose size has been set.
    explicit Typeface(FT_FaceRec_* face);

    TEXTMETRICA metrics() const;
    const Glyph& glyph(char latin1);
    int widthOf(std::string_view text);

private:
    std::unique_ptr<FT_FaceRec_, int (*)(FT_FaceRec_*)> face;
    std::array<std::optional<Glyph>, 256> glyphs;
};

}  // namespace win32
