#pragma once

namespace fenwix {

/// Bytes, the terminator included, of every text buffer handed to a ParameterTextSource.
constexpr int kParameterTextCapacity = 256;

/// Where value controls get the texts they show and send the texts typed into them.
/// The editor implements it; it outlives the controls that point to it. UI thread.
class ParameterTextSource {
public:
    virtual ~ParameterTextSource() = default;

    /// Writes the parameter's value with its unit, or as a note name when `asNote` is set and the
    /// parameter is a frequency. May leave `text` untouched for an unknown parameter.
    virtual void getParameterDisplay(int parameter, char* text, bool asNote) = 0;

    /// The parameter's normalised value.
    virtual float getParameterValue(int parameter) = 0;

    virtual void getParameterName(int parameter, char* text) = 0;

    /// Sets the parameter from a typed text. False, with nothing changed, if it cannot be read.
    virtual bool setParameterFromText(int parameter, const char* text, bool asNote) = 0;
};

}  // namespace fenwix
