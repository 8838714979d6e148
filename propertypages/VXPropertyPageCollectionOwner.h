/*
 * Offers a polymorphic base without data of its own and one concrete owner that carries a
 * plug-in's UUID, which can be read only through the derived type.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/UUID.h>

// Identifies who registered property-page collections.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollectionOwner {
public:
    // Virtual, so that dynamic_cast works from the base and deleting through a base pointer
    // destroys the derived part too.
    virtual ~VXPropertyPageCollectionOwner() = default;
};

// The owner that is a plug-in, named by its identity.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollectionOwnerPlugin : public platform::Object,
                                                               public VXPropertyPageCollectionOwner {
public:
    explicit VXPropertyPageCollectionOwnerPlugin(platform::UUID pluginID) : pluginID_(pluginID) {}
    const platform::UUID& pluginID() const { return pluginID_; }
    std::string className() const override { return "VXPropertyPageCollectionOwnerPlugin"; }

private:
    platform::UUID pluginID_;
};
