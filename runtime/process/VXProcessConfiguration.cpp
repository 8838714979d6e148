/*
 * Stores the settings a runner reads at launch. The optional getters return copies, so changing a
 * returned list or map has no effect until it is passed back to the setter.
 */
#include <OrvexSDKKit/runtime/process/VXProcessConfiguration.h>

VXProcessConfiguration::VXProcessConfiguration(platform::URL executableURL)
    : executableURL_(std::move(executableURL)) {}

std::optional<platform::URL> VXProcessConfiguration::workingDirectoryURL() const { return workingDirectoryURL_; }

void VXProcessConfiguration::setWorkingDirectoryURL(std::optional<platform::URL> url) {
    workingDirectoryURL_ = std::move(url);
}

std::optional<std::vector<std::string>> VXProcessConfiguration::arguments() const { return arguments_; }

void VXProcessConfiguration::setArguments(std::optional<std::vector<std::string>> arguments) {
    arguments_ = std::move(arguments);
}

// An empty map counts as set and gives the child an empty environment, apart from the entry
// unbufferedIO adds; std::nullopt keeps the inherited one.
std::optional<VXProcessConfiguration::Environment> VXProcessConfiguration::environmentVariables() const {
    return environmentVariables_;
}

void VXProcessConfiguration::setEnvironmentVariables(std::optional<Environment> environment) {
    environmentVariables_ = std::move(environment);
}

bool VXProcessConfiguration::unbufferedIO() const { return unbufferedIO_; }

void VXProcessConfiguration::setUnbufferedIO(bool unbufferedIO) { unbufferedIO_ = unbufferedIO; }
