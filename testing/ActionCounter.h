#pragma once

#include <any>
#include <memory>

#include <OrvexSDKKit/platform/base/Object.h>

namespace testkit {

// A target that counts the actions it receives and remembers the last sender.
struct ActionCounter : platform::Object {
    int count = 0;
    std::shared_ptr<platform::Object> lastSender;
    explicit ActionCounter(const platform::Selector& action) {
        registerSelector(action, [this](const platform::Arguments& arguments) {
            ++count;
            if (!arguments.empty())
                if (auto* sender = std::any_cast<std::shared_ptr<platform::Object>>(&arguments[0]))
                    lastSender = *sender;
            return std::any{};
        });
    }
};

}  // namespace testkit
