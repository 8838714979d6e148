#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>

// One call for the management server: which module handles it, the command's
// name, its named string arguments and how the host is to run it. Immutable.
class ORVEXSDKKIT_EXPORT VXOrvexServerCommand : public platform::Object {
public:
    class Options;
    using Arguments = std::map<std::string, std::string>;

    // Arguments empty, options the shared default options.
    VXOrvexServerCommand(std::string moduleID, std::string command);
    // Options the shared default options.
    VXOrvexServerCommand(std::string moduleID, std::string command, Arguments arguments);
    // A null options object counts as not given: the shared default options.
    VXOrvexServerCommand(std::string moduleID, std::string command, Arguments arguments,
                         std::shared_ptr<Options> options);
    VXOrvexServerCommand() = delete;

    const std::string& moduleID() const { return moduleID_; }
    const std::string& command() const { return command_; }
    const Arguments& arguments() const { return arguments_; }
    const std::shared_ptr<Options>& options() const { return options_; }

private:
    std::string moduleID_;
    std::string command_;
    Arguments arguments_;
    std::shared_ptr<Options> options_;
};

// How the host is to run a command. The framework only carries these values
// to the host; it gives them no meaning and checks no range.
class ORVEXSDKKIT_EXPORT VXOrvexServerCommand::Options : public platform::Object {
public:
    Options() = default;
    Options(std::int64_t maxRecords, std::int64_t recordOffset, bool executeLocally, bool trackRunningServerCall,
            std::string forceDestinationHost, std::int64_t failoverHostIndex);

    // One options object with the defaults, created on first use and shared by
    // every command that was given no options of its own.
    static const std::shared_ptr<Options>& default_();

    std::string className() const override { return "VXOrvexServerCommandOptions"; }

    std::int64_t maxRecords() const { return maxRecords_; }
    std::int64_t recordOffset() const { return recordOffset_; }
    bool executeLocally() const { return executeLocally_; }
    bool trackRunningServerCall() const { return trackRunningServerCall_; }
    // Never absent: the empty string stands for no forced host.
    const std::string& forceDestinationHost() const { return forceDestinationHost_; }
    std::int64_t failoverHostIndex() const { return failoverHostIndex_; }

private:
    std::int64_t maxRecords_ = 0;
    std::int64_t recordOffset_ = 0;
    bool executeLocally_ = false;
    bool trackRunningServerCall_ = false;
    std::string forceDestinationHost_;
    std::int64_t failoverHostIndex_ = 0;
};
