/*
 * Keeps the types and custom views that a plug-in registers and answers the host from them. The
 * attributes must be filled in before Initialize, which derives the base name from them. A process
 * is found by its type ID, made by that type's factory and initialised before the caller gets it.
 */
#include "protools/CProcessGroup.h"

#include <algorithm>

#include "protools/CProcess.h"

namespace {

std::string longName(const std::string& names) {
    // Without a newline, find gives npos and the whole text is kept; "Long\nL" gives "Long".
    return names.substr(0, names.find('\n'));
}

}  // namespace

void CProcessGroup::Initialize() {
    baseName = "Plug-Ins/" + longName(attributes.manufacturerName) + "/" +
               longName(attributes.productName) + "/" + std::to_string(attributes.baseNameNumber);
}

// The pointers lead into the group's own strings, so they hold only while the group lives and
// those strings stay unchanged.
HostResult CProcessGroup::GetGroupInfo(GroupInfo* info) const {
    *info = {.manufacturerName = attributes.manufacturerName.c_str(),
             .manufacturerID = attributes.manufacturerID,
             .productName = attributes.productName.c_str(),
             .baseName = baseName.c_str(),
             .gestalts = attributes.gestalts.GetBits(),
             .typeCount = static_cast<int>(types.size())};
    return kHostOk;
}

HostResult CProcessGroup::GetTypeInfo(int index, TypeInfo* info) const {
    if (index < 0 || index >= std::ssize(types)) return kHostErrorUnknownType;
    *info = types[index]->GetInfo();
    return kHostOk;
}

std::unique_ptr<CProcess> CProcessGroup::NewProcess(FourCharCode typeID, std::int32_t instanceID,
                                                    double sampleRate) const {
    // If two types share an ID, the first one added wins.
    const auto type =
        std::ranges::find(types, typeID, [](const auto& each) { return each->GetInfo().typeID; });
    if (type == types.end()) throw CDAEError(kHostErrorUnknownType);

    auto process = (*type)->attributes.factory();
    if (!process) throw CDAEError(kHostErrorException);
    process->Initialize({this, type->get(), instanceID, sampleRate});
    return process;
}

std::unique_ptr<CCustomView> CProcessGroup::CreateCustomView(std::string_view name) const {
    const auto found = viewTypes.find(name);
    return found == viewTypes.end() ? nullptr : found->second();
}

void CProcessGroup::AddProcessType(std::unique_ptr<CEffectType> type) {
    types.push_back(std::move(type));
}

void CProcessGroup::RegisterCustomViewType(std::string name, CustomViewFactory factory) {
    // Registering a name again replaces its factory.
    viewTypes[std::move(name)] = factory;
}

void CDSPProcessGroup::Initialize() {
    // The base name is already built when the types are made, so a name changed in
    // CreateProcessTypes would not reach it.
    CProcessGroup::Initialize();
    CreateProcessTypes();
}
