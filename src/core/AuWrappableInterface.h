#pragma once

namespace fenwix {

/// What a wrapper for another plug-in format needs from an effect that VST has no call for.
class AuWrappableInterface {
public:
    virtual ~AuWrappableInterface() = default;

    /// The normalised value that a parameter has in a new effect; 0 for any other index.
    virtual float getParameterDefault(int index) const = 0;
};

}  // namespace fenwix
