/*
 * Builds the description of a server call and of its options. Each shorter constructor fills in
 * one default and delegates to the next longer one, so only the last sets the fields and decides
 * what null options mean. Commands without options of their own can share one default object
 * because Options declares no setters.
 */
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerCommand.h>

#include <utility>

VXOrvexServerCommand::VXOrvexServerCommand(std::string moduleID, std::string command)
    : VXOrvexServerCommand(std::move(moduleID), std::move(command), Arguments{}) {}

VXOrvexServerCommand::VXOrvexServerCommand(std::string moduleID, std::string command, Arguments arguments)
    : VXOrvexServerCommand(std::move(moduleID), std::move(command), std::move(arguments), Options::default_()) {}

// Leaves options_ non-null, so readers of a newly built command need not check it.
VXOrvexServerCommand::VXOrvexServerCommand(std::string moduleID, std::string command, Arguments arguments,
                                           std::shared_ptr<Options> options)
    : moduleID_(std::move(moduleID)),
      command_(std::move(command)),
      arguments_(std::move(arguments)),
      options_(options ? std::move(options) : Options::default_()) {}

VXOrvexServerCommand::Options::Options(std::int64_t maxRecords, std::int64_t recordOffset, bool executeLocally,
                                       bool trackRunningServerCall, std::string forceDestinationHost,
                                       std::int64_t failoverHostIndex)
    : maxRecords_(maxRecords),
      recordOffset_(recordOffset),
      executeLocally_(executeLocally),
      trackRunningServerCall_(trackRunningServerCall),
      forceDestinationHost_(std::move(forceDestinationHost)),
      failoverHostIndex_(failoverHostIndex) {}

const std::shared_ptr<VXOrvexServerCommand::Options>& VXOrvexServerCommand::Options::default_() {
    // Allocated once and never freed, so the returned reference stays valid even during static
    // destruction. Concurrent first calls still create just one object.
    static auto& options = *new std::shared_ptr<Options>(std::make_shared<Options>());
    return options;
}
