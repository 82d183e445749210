#include "gui/MenuEntries.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace fenwix {
namespace {

constexpr std::string_view kSeparator = "\\n";
constexpr std::size_t kMaxTitleLength = 255;

}  // namespace

void fillOptionMenu(const char* text, COptionMenu* menu) {
    if (!text || !menu) return;

    for (std::string_view rest = text;;) {
        const std::size_t end = rest.find(kSeparator);
        menu->addEntry(rest.substr(0, std::min(end, kMaxTitleLength)));
        if (end == rest.npos) return;
        rest.remove_prefix(end + kSeparator.size());
    }
}

void fillPresetMenu(COptionMenu* menu, const AudioEffectX& effect) {
    if (!menu) return;

    menu->removeAllEntry();
    for (int program = 0; program < effect.getAeffect()->numPrograms; ++program) {
        char name[kVstTextCapacity] = {};
        effect.getProgramNameIndexed(0, program, name);
        char title[kMaxTitleLength + 1];
        std::snprintf(title, sizeof title, "%03d - %s", program + 1, name);
        menu->addEntry(title);
    }
    menu->setDirty(true);
}

}  // namespace fenwix
