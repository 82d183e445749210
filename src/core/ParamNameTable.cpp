/*
 * Spells out the enumeration text, parses it into entries and answers lookups from them by name,
 * number or position. The band names are built from the same field words as the parameter records,
 * so renaming a field there changes both. Lookups by name or number find nothing until parsing has
 * run. The free functions at the end forward to one shared table.
 */
#include "core/ParamNameTable.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/ParameterTable.h"

namespace fenwix {

namespace {

constexpr const char* kGlobalNames = "kBypass=0, kGain, kMode, kWidth, kOpMode, kABBank, ";

constexpr const char* kNamesAfterBands =
    "kNumParams, kGUIEQGraph=500, kGUIPresetMenu, kGUIProcessMode, kGUIStereoMode, kGUIAnalyser, "
    "kGUIConsole, kGUIVU, kGUISetup, kGUIPageChange, kGUISelectedBand, kGUISize, kGUIMinRange, "
    "kGUIPresetPage, kGUISave, kGUILoad, kGUIUndo, kGUIRedo, kGUIPresetPrev, kGUIPresetNext, "
    "kGUIPresetName, kGUIABMenu, kGUIABMenuAlt, kGUICopyTo, kGUIMeterPrePost, kGUIFlat, "
    "kGUIPrefsChange, kGUIClip, kGUIMeterReadout, kGUIBox1=529, kGUIBox2, kGUIBox3, kGUIBox4, "
    "kGUIPresetBox, kGUIAbout, kNumPrograms=20";

bool isBlank(unsigned char character) {
    return character <= ' ';
}

std::string_view firstWord(std::string_view text) {
    const auto begin = std::find_if_not(text.begin(), text.end(), isBlank);
    return {begin, std::find_if(begin, text.end(), isBlank)};
}

// sscanf needs a terminated string, which a view need not be, hence the copy. Text without a
// number gives `fallback`.
int readNumber(std::string_view text, int fallback) {
    int number = 0;
    return std::sscanf(std::string(text).c_str(), "%d", &number) == 1 ? number : fallback;
}

}  // namespace

// The order must match ParameterIds.h: band 1's State comes out as 6 and band 32's Slope as 261,
// so kNumParams lands on 6 + 32 * 8 = 262.
std::string paramEnumText() {
    std::string text = kGlobalNames;
    for (int band = 1; band <= kNumBands; ++band) {
        for (int field = 0; field < kFieldsPerBand; ++field) {
            text += "kBand" + std::to_string(band) + bandFieldWord(field) + ", ";
        }
    }
    return text + kNamesAfterBands;
}

void ParamNameTable::parse() {
    if (!std::exchange(holdsEnumText, true)) parse(paramEnumText());
}

void ParamNameTable::parse(std::string_view text) {
    int number = 0;
    while (!text.empty()) {
        const std::string_view entry = text.substr(0, text.find(','));
        // The last entry has no comma after it, so min keeps the cut within the text.
        text.remove_prefix(std::min(entry.size() + 1, text.size()));

        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos) number = readNumber(entry.substr(equals + 1), number);
        add(firstWord(entry.substr(0, equals)), number++);
    }
}

// emplace leaves an existing key alone, so the first entry wins: 20 is already kBand2Shift when
// kNumPrograms=20 arrives, and nameOf(20) stays kBand2Shift. size() is the new entry's position
// only until the push_back. The deque does not move its entries as it grows, which keeps the
// pointers from nameAt valid.
void ParamNameTable::add(std::string_view name, int number) {
    numbersByName.emplace(name, number);
    positionsByNumber.emplace(number, size());
    entries.push_back({std::string(name), number});
}

int ParamNameTable::idOf(const char* name) const {
    if (!name) return -1;
    const auto found = numbersByName.find(std::string_view(name));
    return found == numbersByName.end() ? -1 : found->second;
}

const char* ParamNameTable::nameOf(int number) const {
    const auto found = positionsByNumber.find(number);
    return found == positionsByNumber.end() ? nullptr : nameAt(found->second);
}

ParamNameTable& paramNameTable() {
    static ParamNameTable table;
    return table;
}

void parseParamNames() {
    paramNameTable().parse();
}

int paramIdOf(const char* name) {
    return paramNameTable().idOf(name);
}

const char* paramNameOf(int number) {
    return paramNameTable().nameOf(number);
}

int paramIdAt(int position) {
    return paramNameTable().idAt(position);
}

const char* paramNameAt(int position) {
    return paramNameTable().nameAt(position);
}

}  // namespace fenwix
