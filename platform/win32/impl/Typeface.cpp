#include "win32/impl/Typeface.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftdriver.h>
#include <freetype/ftmodapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "win32/impl/Geometry.h"
#include "win32/impl/System.h"

namespace win32 {
namespace {

/// FreeType measures in 64ths of a pixel, and unhinted lengths in 65536ths.
constexpr int kUnitsPerPixel = 64;
constexpr int kFixedPerUnit = 1024;

constexpr int kDefaultHeight = -12;
constexpr int kTallestFont = 512;

/// It has Arial's widths, so a layout made for the one fits the other.
constexpr const char* kArialSubstitute = "Liberation Sans";

int toPixels(FT_Pos units) {
    return static_cast<int>((units + kUnitsPerPixel / 2) / kUnitsPerPixel);
}

struct FontRequest {
    std::string family;
    int height;
};

FontRequest requestFor(const LOGFONTA& font) {
    const std::string name(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    return {
        name.empty() || isSameName(name, "Arial") ? kArialSubstitute : name,
        font.lfHeight ? std::clamp(font.lfHeight, -kTallestFont, kTallestFont) : kDefaultHeight};
}

struct FontFile {
    std::string path;
    int index = 0;
};

/// Only a handful of fonts are ever asked for, so the configuration is read for each and not kept.
std::optional<FontFile> locate(const FontRequest& request) {
    using Pattern = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;
    const std::unique_ptr<FcConfig, void (*)(FcConfig*)> config(FcInitLoadConfigAndFonts(),
                                                                FcConfigDestroy);
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    if (!config || !wanted) return std::nullopt;

    FcPatternAddString(wanted.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result{};
    const Pattern font(FcFontMatch(config.get(), wanted.get(), &result), FcPatternDestroy);
    FcChar8* path = nullptr;
    if (!font || FcPatternGetString(font.get(), FC_FILE, 0, &path) != FcResultMatch) {
        return std::nullopt;
    }
    FontFile file{reinterpret_cast<const char*>(path)};
    FcPatternGetInteger(font.get(), FC_INDEX, 0, &file.index);
    return file;
}

/// Has a renderer of its own, so that its settings disturb no other user of FreeType.
class FontLibrary {
public:
    FontLibrary() {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) return;
        renderer.reset(created);

        // The older interpreter fits stems to whole pixels in both directions, which keeps small
        // text sharp; the newer one leaves them blurred sideways.
        const FT_UInt version = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(created, "truetype", "interpreter-version", &version);
    }

    Typeface* find(const FontRequest& request) {
        const auto [entry, isNew] = typefaces.try_emplace({request.family, request.height});
        if (isNew) entry->second = load(request);
        if (isNew && !entry->second) {
            std::fprintf(stderr, "Fenwix: no font like \"%s\" is installed, so text is missing\n",
                         request.family.c_str());
        }
        return entry->second.get();
    }

private:
    std::unique_ptr<Typeface> load(const FontRequest& request) const {
        const std::optional<FontFile> file = locate(request);
        FT_Face face = nullptr;
        if (!renderer || !file ||
            FT_New_Face(renderer.get(), file->path.c_str(), file->index, &face) != 0) {
            return nullptr;
        }
        FT_Size_RequestRec size{};
        size.type =
            request.height < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_REAL_DIM;
        size.height = FT_Long{std::abs(request.height)} * kUnitsPerPixel;
        FT_Request_Size(face, &size);
        return std::make_unique<Typeface>(face);
    }

    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> renderer{nullptr, FT_Done_FreeType};
    std::map<std::pair<std::string, int>, std::unique_ptr<Typeface>> typefaces;
};

/// Made on first use, since a program that only renders audio draws no text.
std::optional<FontLibrary> gLibrary;

Glyph render(FT_Face face, unsigned char code) {
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlotRec& slot = *face->glyph;
    const auto width = static_cast<int>(slot.bitmap.width);
    const auto height = static_cast<int>(slot.bitmap.rows);

    // Hinting narrows the step after some letters until they run into the next word.
    const FT_Pos unhintedAdvance = slot.linearHoriAdvance / kFixedPerUnit;
    const int advance = toPixels(std::max(slot.advance.x, unhintedAdvance));

    Glyph glyph{rectAt(slot.bitmap_left, -slot.bitmap_top, width, height), advance, {}};
    for (int row = 0; row < height; ++row) {
        const BYTE* first = slot.bitmap.buffer + std::ptrdiff_t{row} * slot.bitmap.pitch;
        glyph.coverage.insert(glyph.coverage.end(), first, first + width);
    }
    return glyph;
}

}  // namespace

Typeface* Typeface::find(const LOGFONTA& description) {
    if (!gLibrary) gLibrary.emplace();
    return gLibrary->find(requestFor(description));
}

Typeface::Typeface(FT_Face face) : face(face, FT_Done_Face) {}

TEXTMETRICA Typeface::metrics() const {
    const FT_Size_Metrics& size = face->size->metrics;
    const int ascent = toPixels(size.ascender);
    const int descent = toPixels(-size.descender);
    return {ascent + descent, ascent, descent, ascent + descent - size.y_ppem};
}

const Glyph& Typeface::glyph(char latin1) {
    const auto code = static_cast<unsigned char>(latin1);
    if (!glyphs[code]) glyphs[code] = render(face.get(), code);
    return *glyphs[code];
}

int Typeface::widthOf(std::string_view text) {
    std::int64_t width = 0;
    for (const char character : text) width += glyph(character).advance;
    return saturate(width);
}

}  // namespace win32
