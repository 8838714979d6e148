#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

// The platform's null object: a placeholder where a collection or an
// interface needs an object but there is none.
class ORVEXSDKKIT_EXPORT Null final : public Object {
public:
    static std::shared_ptr<Null> null();
};

}  // namespace platform
