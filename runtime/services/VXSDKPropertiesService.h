#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's properties service.
class ORVEXSDKKIT_EXPORT VXSDKPropertiesService {
public:
    virtual ~VXSDKPropertiesService() = default;

    virtual void showPropertiesForObjectWithID(const platform::UUID& objectID,
                                               bool forceShowEvenIfAnotherSheetIsActive) = 0;
    virtual void showAppSettings() = 0;
    virtual void registerPropertyPageCollections(
        const std::vector<std::shared_ptr<VXPropertyPageCollection>>& collections,
        const std::shared_ptr<VXPropertyPageCollectionOwner>& owner) = 0;

    // Registers one collection (as a one-element list).
    void registerPropertyPageCollection(const std::shared_ptr<VXPropertyPageCollection>& collection,
                                        const std::shared_ptr<VXPropertyPageCollectionOwner>& owner);
    // Shows an object's properties unless another sheet is active.
    void showProperties(const platform::UUID& objectID);
};
