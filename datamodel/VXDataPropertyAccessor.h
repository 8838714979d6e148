#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>

class VXDataContainer;
class VXOrvexDocumentUnsafeReflectionDataContext;

// What every accessor offers: the container it reads and writes, held weakly.
class ORVEXSDKKIT_EXPORT VXDataPropertyAccessor {
public:
    virtual ~VXDataPropertyAccessor() = default;

    // The container, or null once the host has released it.
    virtual std::shared_ptr<VXDataContainer> dataContainer() const = 0;

    // The container, or VXDataPropertyAccessorErrors::dataContainerNilError.
    std::shared_ptr<VXDataContainer> dataContainerOrThrow() const;
};

namespace VXDataPropertyAccessors {

// Root of every accessor class. Its only state is the weak reference to the
// container: an accessor never keeps the host's object alive and caches
// nothing, so accessors are cheap to make wherever they are needed.
class ORVEXSDKKIT_EXPORT Base : public VXDataPropertyAccessor {
public:
    explicit Base(const std::shared_ptr<VXDataContainer>& dataContainer);

    std::shared_ptr<VXDataContainer> dataContainer() const override;
    // Points the accessor at another container (or at none) for later calls.
    virtual void setDataContainer(const std::shared_ptr<VXDataContainer>& dataContainer);

protected:
    // The steps of every generated member: hold the container for the call
    // (or raise dataContainerNilError and send nothing), then one message.
    // Written out here, taking the reference straight from the weak field
    // rather than through the overridable dataContainer(), so that a member
    // costs little more than the message itself.
    template <class ValueType>
    typename ValueType::Value readProperty(const std::string& key) const {
        auto container = heldContainer();
        if (!container) raiseDataContainerNil();
        return ValueType::read(*container, key);
    }
    template <class ValueType>
    void writeProperty(const std::string& key, typename ValueType::Argument value) const {
        auto container = heldContainer();
        if (!container) raiseDataContainerNil();
        ValueType::write(*container, key, value);
    }
    template <class ValueType>
    typename ValueType::Value readPropertyWithinContext(
        const std::string& key, const std::shared_ptr<VXOrvexDocumentUnsafeReflectionDataContext>& context) const {
        return ValueType::readWithinContext(*dataContainerOrThrow(), key, contextOf(context));
    }

private:
    // The container held for one call, or null once it is gone. Not
    // weak_ptr::lock(): that reads the use count back right after its locked
    // increment, and the read waits until the locked store is done, which
    // on a short host call can cost as much as the call. The converting
    // constructor keeps the same guarantee (a container released meanwhile by
    // another thread is never revived) without the read; it throws only in
    // that race.
    std::shared_ptr<VXDataContainer> heldContainer() const {
        if (dataContainer_.expired()) return nullptr;
        try {
            return std::shared_ptr<VXDataContainer>(dataContainer_);
        } catch (const std::bad_weak_ptr&) {
            return nullptr;
        }
    }
    [[noreturn]] static void raiseDataContainerNil();
    static std::shared_ptr<VXDataContext> contextOf(
        const std::shared_ptr<VXOrvexDocumentUnsafeReflectionDataContext>& context);

    std::weak_ptr<VXDataContainer> dataContainer_;
};

}  // namespace VXDataPropertyAccessors
