#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <optional>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/values/UUID.h>

class VXDataContainer;

// The host's store of document objects, which hands out their containers.
// Only the host implements it; the framework never calls it.
class ORVEXSDKKIT_EXPORT VXDataStore {
public:
    virtual ~VXDataStore() = default;

    // rootDataContainersWithError:
    virtual std::optional<std::vector<std::shared_ptr<VXDataContainer>>> rootDataContainersWithError(
        platform::ErrorPtr* error) = 0;
    // dataContainerWithID:error:
    virtual std::shared_ptr<VXDataContainer> dataContainerWithID(const platform::UUID& id,
                                                                 platform::ErrorPtr* error) = 0;
};
