#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "protools/PlugInInterface.h"

class CProcess;

enum StemFormat { kStemFormatMono = 0, kStemFormatStereo = 1 };

constexpr int StemFormatChannelCount(StemFormat format) {
    return format == kStemFormatStereo ? 2 : 1;
}

/// Answers null when memory has run out.
using ProcessFactory = std::unique_ptr<CProcess> (*)();

/// Capabilities that a group or a type declares to the host, by selectors from 0 to 63.
class GestaltSet {
public:
    void Add(int selector) { bits |= std::uint64_t{1} << selector; }
    std::uint64_t GetBits() const { return bits; }

private:
    std::uint64_t bits = 0;
};

/// One entry of the host's plug-in menu, and the way to make its processes.
class CEffectType {
public:
    struct Attributes {
        std::string name;  ///< The long name, a newline and the short name.
        int category = 1;
        GestaltSet gestalts;
        StemFormat inputFormat = kStemFormatMono;
        StemFormat outputFormat = kStemFormatMono;
        StemFormat keyFormat = kStemFormatMono;
        int inputCount = 1;
        int outputCount = 1;
        FourCharCode secondProductID = 0;
        ProcessFactory factory = nullptr;
    };

    virtual ~CEffectType() = default;

    virtual bool IsRealTime() const = 0;

    /// Takes everything from `other` but its type and product IDs.
    void CopyAttributes(const CEffectType& other) { attributes = other.attributes; }

    TypeInfo GetInfo() const;

    Attributes attributes;

protected:
    CEffectType(FourCharCode typeID, FourCharCode productID)
        : typeID(typeID), productID(productID) {}

private:
    FourCharCode typeID;
    FourCharCode productID;
};

/// A type whose processes run on the host's audio thread. They derive from CEffectProcessRTAS.
class CEffectTypeRTAS : public CEffectType {
public:
    CEffectTypeRTAS(FourCharCode typeID, FourCharCode productID) : CEffectType(typeID, productID) {}

    bool IsRealTime() const override { return true; }
};

/// A type whose processes work on files. They derive from CEffectProcessAS.
class CEffectTypeAS : public CEffectType {
public:
    CEffectTypeAS(FourCharCode typeID, FourCharCode productID) : CEffectType(typeID, productID) {}

    bool IsRealTime() const override { return false; }
};
