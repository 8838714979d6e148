#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

class VXPropertyPageFieldImpl;

// A field kind that can work against a data container: it makes the
// implementation that binds its control. The hosting controller asks each
// field of a page once; fields without this take part in no load, save,
// validation or toggle.
class ORVEXSDKKIT_EXPORT VXImplementablePropertyPageField {
public:
    virtual ~VXImplementablePropertyPageField() = default;
    // A new implementation whose backing field is the receiver.
    virtual std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() = 0;
};
