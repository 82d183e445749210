#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace fenwix {

/// The symbolic names of the parameters and GUI tags, written like the body of an enumeration:
/// "kBypass=0, kGain, kMode, ...".
std::string paramEnumText();

/// Names and their numbers, in the order they were added. The layout names its controls' tags with
/// them and the state chunk its values. Where several entries match a lookup, the first wins.
/// Control thread.
class ParamNameTable {
public:
    /// Adds the entries of paramEnumText. Every effect asks for this; only the first call adds.
    void parse();

    /// Adds the comma-separated entries of `text`. An entry without "=" and a number follows on
    /// from the one before it.
    void parse(std::string_view text);

    void add(std::string_view name, int number);

    /// The number of exactly this name; -1 for an unknown or a null one.
    int idOf(const char* name) const;

    /// The name of this number, which lives as long as the table; null for an unknown one.
    const char* nameOf(int number) const;

    int size() const { return static_cast<int>(entries.size()); }

    /// `position` must be below size().
    int idAt(int position) const { return entries[position].number; }
    const char* nameAt(int position) const { return entries[position].name.c_str(); }

private:
    struct Entry {
        std::string name;
        int number;
    };

    std::deque<Entry> entries;
    std::map<std::string, int, std::less<>> numbersByName;
    std::map<int, int> positionsByNumber;
    bool holdsEnumText = false;
};

/// The process-wide table, which is empty until parseParamNames or the first effect fills it.
ParamNameTable& paramNameTable();

/// Shorthands for the process-wide table.
void parseParamNames();
int paramIdOf(const char* name);
const char* paramNameOf(int number);
int paramIdAt(int position);
const char* paramNameAt(int position);

}  // namespace fenwix
