#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

namespace platform {

class Responder;

// A rectangle of a view in which the pointer's coming and going is reported
// to an owner (mouse entered and exited events naming the area). Options
// carry the platform's bit values.
class ORVEXSDKKIT_EXPORT TrackingArea : public Object {
public:
    using Options = std::uint64_t;
    static constexpr Options mouseEnteredAndExited = 0x01;
    static constexpr Options mouseMoved = 0x02;
    static constexpr Options cursorUpdate = 0x04;
    static constexpr Options activeWhenFirstResponder = 0x10;
    static constexpr Options activeInKeyWindow = 0x20;
    static constexpr Options activeInActiveApp = 0x40;
    static constexpr Options activeAlways = 0x80;
    static constexpr Options assumeInside = 0x100;
    static constexpr Options inVisibleRect = 0x200;
    static constexpr Options enabledDuringMouseDrag = 0x400;

    using UserInfo = std::map<std::string, std::any>;

    TrackingArea(Rect rect, Options options, const std::shared_ptr<Responder>& owner, UserInfo userInfo = {})
        : rect_(rect), options_(options), owner_(owner), userInfo_(std::move(userInfo)) {}

    Rect rect() const { return rect_; }
    Options options() const { return options_; }
    std::shared_ptr<Responder> owner() const { return owner_.lock(); }
    const UserInfo& userInfo() const { return userInfo_; }

    std::string className() const override { return "TrackingArea"; }

private:
    Rect rect_;
    Options options_;
    std::weak_ptr<Responder> owner_;
    UserInfo userInfo_;
};

using TrackingAreaPtr = std::shared_ptr<TrackingArea>;

}  // namespace platform
