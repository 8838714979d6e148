/*
 * Declares the interface for opening connections, by identifier or ad hoc, which the host
 * implements through the pure virtual functions. The non-virtual connectAdHoc is the one function
 * the framework implements, and it goes through connectAdHocWithTemplateID.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's connection service.
class ORVEXSDKKIT_EXPORT VXSDKConnectionService {
public:
    virtual ~VXSDKConnectionService() = default;

    virtual void connectWithConnectionID(const platform::UUID& connectionID) = 0;
    // An overload rather than a default argument, so an implementation must override both forms.
    virtual void connectWithConnectionID(const platform::UUID& connectionID,
                                         const std::shared_ptr<platform::TabViewItem>& inExistingTab) = 0;
    virtual void connectAdHocWithConnectionString(const std::string& connectionString) = 0;
    virtual void connectAdHocWithConnectionString(const std::string& connectionString, const std::string& name,
                                                  const platform::UUID& referenceObjectID) = 0;
    // connectAdHoc passes nullopt as the host name, so an implementation must cope with a missing
    // one.
    virtual void connectAdHocWithTemplateID(const platform::UUID& templateID,
                                            const std::optional<std::string>& hostname) = 0;
    // Here and in connectAdHocWithProtocol the host name comes second; both arguments are strings,
    // so a swapped pair still compiles.
    virtual void connectAdHocWithObjectTypeName(const std::string& objectTypeName, const std::string& hostname) = 0;
    virtual void connectAdHocWithProtocol(const std::string& protocolName, const std::string& hostname) = 0;
    virtual void createAdHocConnection() = 0;
    // Gives back an identifier, not a connection object. The two trailing flags are adjacent
    // bools, so their order needs care at the call.
    virtual platform::UUID createAdHocConnectionWithParentConnectionID(
        const platform::UUID& parentConnectionID, const platform::UUID& templateConnectionIDForResultingConnection,
        const std::string& overwriteName, bool temporaryMode, bool parentConnectionIsTemporarySoDeleteIt) = 0;
    virtual void showReadOnlyDocumentFingerprintWarningForObjectID(const platform::UUID& objectID) = 0;
    // Menu and MenuItem are only forward-declared by VXServiceTypes.h, so a caller that builds
    // them must include their own headers.
    virtual void buildConnectUsingTemplateMenu(const std::shared_ptr<platform::Menu>& menu,
                                               const std::shared_ptr<platform::MenuItem>& headerItem,
                                               const std::shared_ptr<platform::Object>& actionTarget,
                                               const platform::Selector& actionSelector,
                                               const std::string& filterByTemplateObjectType) = 0;

    // An ad hoc connection from a template, without a host name.
    void connectAdHoc(const platform::UUID& templateID);
};
