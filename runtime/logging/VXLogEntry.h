/*
 * Carries the values of one log entry from whoever creates it to its readers. All values arrive
 * through a single constructor and are read through const accessors, with no setters. Texts that
 * may be missing are optionals, while the identifier, time, severity, local host, local user and
 * duration must be supplied.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/values/Date.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/core/VXLogLevel.h>

// One entry of the host's log, as the host's log store returns it. Every
// field is given at creation and never changes; an absent text stays absent.
class ORVEXSDKKIT_EXPORT VXLogEntry : public platform::Object {
public:
    using OptionalText = std::optional<std::string>;

    // The arguments are told apart by position alone. Twenty optional texts follow duration in a
    // row, so two that are swapped, such as action and message, still compile and end up in each
    // other's field. A plain string converts to an optional text by itself; pass std::nullopt for
    // one that is absent.
    VXLogEntry(std::string entryID, platform::Date timeStamp, VXLogLevel severity, std::string localHost,
               std::string localUser, OptionalText remoteURI, OptionalText remoteUser, std::int64_t duration,
               OptionalText objectID, OptionalText objectDisplayName, OptionalText objectType,
               OptionalText customField1, OptionalText customField2, OptionalText customField3,
               OptionalText customField4, OptionalText customField5, OptionalText customField6,
               OptionalText customField7, OptionalText customField8, OptionalText customField9,
               OptionalText customField10, OptionalText action, OptionalText message, OptionalText details,
               OptionalText pluginID, OptionalText pluginName, OptionalText pluginVersion, OptionalText userComment);
    VXLogEntry() = delete;

    // Accessors that return a reference point into this entry, so keep the entry alive or copy the
    // value.
    const std::string& entryID() const { return entryID_; }
    const platform::Date& timeStamp() const { return timeStamp_; }
    VXLogLevel severity() const { return severity_; }
    const std::string& localHost() const { return localHost_; }
    const std::string& localUser() const { return localUser_; }
    // Absent and empty are different answers here: std::nullopt means no text was given, while an
    // empty string was given as such.
    const OptionalText& remoteURI() const { return remoteURI_; }
    const OptionalText& remoteUser() const { return remoteUser_; }
    // A plain number whose unit this class does not state. It is not optional, so 0 cannot be told
    // apart from a duration that was not known.
    std::int64_t duration() const { return duration_; }
    const OptionalText& objectID() const { return objectID_; }
    const OptionalText& objectDisplayName() const { return objectDisplayName_; }
    const OptionalText& objectType() const { return objectType_; }
    // The ten custom fields are independent. If customField2 is absent, customField3 keeps its
    // number and does not move up.
    const OptionalText& customField1() const { return customField1_; }
    const OptionalText& customField2() const { return customField2_; }
    const OptionalText& customField3() const { return customField3_; }
    const OptionalText& customField4() const { return customField4_; }
    const OptionalText& customField5() const { return customField5_; }
    const OptionalText& customField6() const { return customField6_; }
    const OptionalText& customField7() const { return customField7_; }
    const OptionalText& customField8() const { return customField8_; }
    const OptionalText& customField9() const { return customField9_; }
    const OptionalText& customField10() const { return customField10_; }
    const OptionalText& action() const { return action_; }
    const OptionalText& message() const { return message_; }
    const OptionalText& details() const { return details_; }
    const OptionalText& pluginID() const { return pluginID_; }
    const OptionalText& pluginName() const { return pluginName_; }
    const OptionalText& pluginVersion() const { return pluginVersion_; }
    const OptionalText& userComment() const { return userComment_; }

private:
    // The fields are declared in the order of the constructor's parameters, and C++ initialises
    // them in this order. Keep both in step when adding one.
    std::string entryID_;
    platform::Date timeStamp_;
    VXLogLevel severity_;
    std::string localHost_;
    std::string localUser_;
    OptionalText remoteURI_;
    OptionalText remoteUser_;
    std::int64_t duration_;
    OptionalText objectID_;
    OptionalText objectDisplayName_;
    OptionalText objectType_;
    OptionalText customField1_;
    OptionalText customField2_;
    OptionalText customField3_;
    OptionalText customField4_;
    OptionalText customField5_;
    OptionalText customField6_;
    OptionalText customField7_;
    OptionalText customField8_;
    OptionalText customField9_;
    OptionalText customField10_;
    OptionalText action_;
    OptionalText message_;
    OptionalText details_;
    OptionalText pluginID_;
    OptionalText pluginName_;
    OptionalText pluginVersion_;
    OptionalText userComment_;
};
