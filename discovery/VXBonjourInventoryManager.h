/*
 * Declares an aggregate over several service browsers and the interface through which a listener
 * hears of changes. A search started here fans out to the managers, and their reports come back
 * through the VXBonjourManagerDelegate overrides. Those pass on one kind of update, so the
 * listener cannot tell progress, completion, cancellation and failure apart.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/discovery/VXBonjourManager.h>
#include <OrvexSDKKit/discovery/VXBonjourServiceTypes.h>
#include <OrvexSDKKit/platform/base/Object.h>

class VXBonjourInventoryManager;

class ORVEXSDKKIT_EXPORT VXBonjourInventoryManagerDelegate {
public:
    virtual ~VXBonjourInventoryManagerDelegate() = default;
    // The list is the complete current inventory, not a difference from the previous update, so a
    // listener can replace what it holds.
    virtual void bonjourInventoryManagerDidUpdateInventoryWithResolvedServices(
        VXBonjourInventoryManager& manager, const std::vector<VXBonjourService::Ptr>& services) = 0;
};

// One manager per service type; every report of any of them becomes one
// inventory update carrying the services of all. Create it with
// platform::create so that it becomes its managers' delegate.
class ORVEXSDKKIT_EXPORT VXBonjourInventoryManager : public platform::Object, public VXBonjourManagerDelegate {
public:
    VXBonjourInventoryManager() : VXBonjourInventoryManager(VXBonjourServiceTypes::all) {}
    explicit VXBonjourInventoryManager(std::vector<std::string> serviceTypes);
    ~VXBonjourInventoryManager() override;
    void setUp() override;

    // Null when no delegate was set or when the delegate has been destroyed.
    virtual std::shared_ptr<VXBonjourInventoryManagerDelegate> delegate() const { return delegate_.lock(); }
    // The delegate is held weakly, so the caller must keep it alive for as long as it wants
    // updates.
    virtual void setDelegate(std::weak_ptr<VXBonjourInventoryManagerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::vector<std::string>& serviceTypes() const { return serviceTypes_; }
    const std::vector<std::shared_ptr<VXBonjourManager>>& bonjourManagers() const { return bonjourManagers_; }

    // Every manager's resolved services, in manager order, duplicates kept.
    virtual std::vector<VXBonjourService::Ptr> resolvedServices() const;

    virtual void beginSearching();
    virtual void endSearching();

    void bonjourManagerDidFinishIncrementalSearchWithResolvedServices(
        VXBonjourManager& manager, const std::vector<VXBonjourService::Ptr>& services) override;
    void bonjourManagerDidFinishSearchWithResolvedServices(VXBonjourManager& manager,
                                                           const std::vector<VXBonjourService::Ptr>& services) override;
    void bonjourManagerDidCancelSearch(VXBonjourManager& manager) override;
    // The code and domain are dropped here; a listener that needs them has to be the delegate of
    // the individual manager.
    void bonjourManagerDidFailWithErrorCode(VXBonjourManager& manager, platform::NetServiceErrorCode errorCode,
                                            std::int64_t errorDomain) override;
    void bonjourManagerDidFailWithUnknownError(VXBonjourManager& manager) override;

    std::string className() const override { return "VXBonjourInventoryManager"; }

private:
    void reportUpdate();

    std::weak_ptr<VXBonjourInventoryManagerDelegate> delegate_;
    std::vector<std::string> serviceTypes_;
    // One manager per entry of serviceTypes_, in the same order; filled in the constructor and not
    // changed afterwards.
    std::vector<std::shared_ptr<VXBonjourManager>> bonjourManagers_;
};
