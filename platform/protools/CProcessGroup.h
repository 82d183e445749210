#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protools/CEffectType.h"
#include "protools/CPlugInView.h"
#include "protools/PlugInInterface.h"

/// What the host's calls need of a module's group. Control thread.
class CProcessGroupInterface {
public:
    virtual ~CProcessGroupInterface() = default;

    /// Called once, by NewPlugIn.
    virtual void Initialize() = 0;

    virtual HostResult GetGroupInfo(GroupInfo* info) const = 0;
    virtual HostResult GetTypeInfo(int index, TypeInfo* info) const = 0;

    /// Makes a process that is ready to render. Throws CDAEError when it cannot.
    virtual std::unique_ptr<CProcess> NewProcess(FourCharCode typeID, std::int32_t instanceID,
                                                 double sampleRate) const = 0;
};

/// Everything that one module offers: its names, its types and its custom views.
class CProcessGroup : public CProcessGroupInterface {
public:
    void Initialize() override;
    HostResult GetGroupInfo(GroupInfo* info) const override;
    HostResult GetTypeInfo(int index, TypeInfo* info) const override;
    std::unique_ptr<CProcess> NewProcess(FourCharCode typeID, std::int32_t instanceID,
                                         double sampleRate) const override;

    /// Null for a name that was never registered.
    std::unique_ptr<CCustomView> CreateCustomView(std::string_view name) const;

protected:
    /// Names are a long name, a newline and a short name.
    struct Attributes {
        std::string manufacturerName;
        FourCharCode manufacturerID = 0;
        std::string productName;
        int baseNameNumber = 0;
        GestaltSet gestalts;
    };

    void AddProcessType(std::unique_ptr<CEffectType> type);
    void RegisterCustomViewType(std::string name, CustomViewFactory factory);

    Attributes attributes;

private:
    std::string baseName;
    std::vector<std::unique_ptr<CEffectType>> types;
    std::map<std::string, CustomViewFactory, std::less<>> viewTypes;
};

/// A group of signal processors, whose types are made as it starts.
class CDSPProcessGroup : public CProcessGroup {
public:
    void Initialize() override;

protected:
    virtual void CreateProcessTypes() = 0;
};

/// The group of an effect plug-in.
class CEffectGroup : public CDSPProcessGroup {
protected:
    /// Adds the plug-in's types, in the order in which the host lists them.
    virtual void CreateEffectTypes() = 0;

    void AddEffectType(std::unique_ptr<CEffectType> type) { AddProcessType(std::move(type)); }
    void AddGestalt(int selector) { attributes.gestalts.Add(selector); }

private:
    void CreateProcessTypes() final { CreateEffectTypes(); }
};
