#include "runtime/dotnet/VXDotNETTypeProtocol.h"

#include "runtime/dotnet/VXDotNETPropertyProtocol.h"

std::shared_ptr<VXDotNETPropertyProtocol> VXDotNETTypeProtocol::property(const std::string& name) {
    for (const auto& candidate : properties()) {
        if (candidate && candidate->name() == name) return candidate;
    }
    return nullptr;
}
