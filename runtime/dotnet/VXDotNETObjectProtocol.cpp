#include "runtime/dotnet/VXDotNETObjectProtocol.h"

#include "runtime/dotnet/detail/HostResults.h"

std::any VXDotNETObjectProtocol::platformValue() {
    platform::ErrorPtr error;
    std::any value = platformValueWithError(&error);
    if (VXDotNETDetail::isNothing(value)) VXDotNETDetail::raiseHostError(std::move(error));
    if (VXDotNETDetail::isPlatformNull(value)) return {};
    return value;
}
