/*
 * Describes the plug-in to the host: its names and identifiers, its view type and its effect
 * types, each with the factory that makes its process. The constructor fills in the group's own
 * attributes, Initialize registers the view after the base class has set itself up, and
 * CreateEffectTypes builds the types from one another.
 */
#include "host/CTemplateNoUIGroup.h"

#include <new>

#include "host/CTemplateNoUIProcessAS.h"
#include "host/CTemplateNoUIProcessRTAS.h"
#include "host/CTemplateNoUIView.h"

namespace fenwix {
namespace {

constexpr FourCharCode kProductID = MakeCode("FNXA");
constexpr int kCategory = 6;

// What these selectors mean is the host's affair.
constexpr int kGroupGestalt = 14;
constexpr int kCommonGestalts[] = {8, 29};
constexpr int kRealTimeGestalt = 48;

// Input and output share the format, while the key stays mono even for a stereo type.
void setFormat(CEffectType::Attributes& type, StemFormat format) {
    type.inputFormat = type.outputFormat = format;
    type.keyFormat = kStemFormatMono;
    type.inputCount = type.outputCount = StemFormatChannelCount(format);
}

}  // namespace

CTemplateNoUIGroup::CTemplateNoUIGroup() {
    attributes.manufacturerName = "Talmiron\nTLM";
    attributes.manufacturerID = MakeCode("TLMA");
    attributes.productName = "Talmiron Fenwix\nFenwix";
    attributes.baseNameNumber = 1;
    AddGestalt(kGroupGestalt);
}

void CTemplateNoUIGroup::Initialize() {
    CDSPProcessGroup::Initialize();
    RegisterCustomViewType("NoUIView", newNoUIView);
}

// The copies form a chain: offline mono, real-time mono, real-time stereo, offline stereo. What is
// set on an early type carries over to the later ones unless they replace it, so the order of
// these blocks matters.
void CTemplateNoUIGroup::CreateEffectTypes() {
    auto offlineMono = std::make_unique<CEffectTypeAS>(MakeCode("ASMN"), kProductID);
    offlineMono->attributes.name = "Talmiron Fenwix Mono\nFenwix Mono";
    offlineMono->attributes.category = kCategory;
    offlineMono->attributes.secondProductID = kProductID;
    offlineMono->attributes.factory = newProcessAS;
    for (const int selector : kCommonGestalts) offlineMono->attributes.gestalts.Add(selector);
    setFormat(offlineMono->attributes, kStemFormatMono);

    auto realTimeMono = std::make_unique<CEffectTypeRTAS>(MakeCode("RTMN"), kProductID);
    realTimeMono->CopyAttributes(*offlineMono);
    realTimeMono->attributes.name = attributes.productName;
    realTimeMono->attributes.factory = newProcessRTAS;
    realTimeMono->attributes.gestalts.Add(kRealTimeGestalt);

    auto realTimeStereo = std::make_unique<CEffectTypeRTAS>(MakeCode("RTST"), kProductID);
    realTimeStereo->CopyAttributes(*realTimeMono);
    setFormat(realTimeStereo->attributes, kStemFormatStereo);

    auto offlineStereo = std::make_unique<CEffectTypeAS>(MakeCode("ASST"), kProductID);
    offlineStereo->CopyAttributes(*realTimeStereo);
    offlineStereo->attributes.name = "Talmiron Fenwix Stereo\nFenwix Stereo";
    // The attributes came from a real-time type, so without this line the host would get a
    // real-time process for an offline type.
    offlineStereo->attributes.factory = newProcessAS;

    // Registration waits until here because each move gives up a pointer from which a later type
    // was copied.
    AddEffectType(std::move(realTimeMono));
    AddEffectType(std::move(realTimeStereo));
    AddEffectType(std::move(offlineMono));
    AddEffectType(std::move(offlineStereo));
}

std::unique_ptr<CProcessGroup> newPlugInGroup() {
    return std::unique_ptr<CProcessGroup>(new (std::nothrow) CTemplateNoUIGroup);
}

}  // namespace fenwix
