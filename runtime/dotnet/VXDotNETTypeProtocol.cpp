/*
 * Looks a property up by scanning the host's list in order, passing over null entries.
 */
#include <OrvexSDKKit/runtime/dotnet/VXDotNETTypeProtocol.h>

#include <OrvexSDKKit/runtime/dotnet/VXDotNETPropertyProtocol.h>

std::shared_ptr<VXDotNETPropertyProtocol> VXDotNETTypeProtocol::property(const std::string& name) {
    for (const auto& candidate : properties()) {
        if (candidate && candidate->name() == name) return candidate;
    }
    return nullptr;
}
