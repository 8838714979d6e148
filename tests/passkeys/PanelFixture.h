#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/declarative/Observable.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>

#include <OrvexSDKKit/testing/ViewRobot.h>
#include <OrvexSDKKit/testing/VirtualTime.h>

namespace passkeystest {

// Shows whatever view the test puts on it; a new value of the same type
// keeps the view's identity, as the panel root view does for one kind.
template <class V>
struct Stage {
    std::shared_ptr<platform::Observable<V>> shown;
    platform::declarative::Element body(platform::declarative::Scope<platform::declarative::NoState>& scope) const {
        return scope.view(shown->get());
    }
};

// What a panel's actions were called with, in order.
struct Calls {
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    std::function<void()> action(std::string name) const {
        return [log = log, name] { log->push_back(name); };
    }
    std::function<void(std::string)> withText(std::string name) const {
        return [log = log, name](std::string text) { log->push_back(name + ":" + text); };
    }
    const std::vector<std::string>& operator*() const { return *log; }
    const std::vector<std::string>* operator->() const { return log.get(); }
};

// One panel on a stage on the virtual clock, with a robot.
template <class V>
class PanelFixture {
public:
    explicit PanelFixture(V view)
        : shown_(std::make_shared<platform::Observable<V>>(std::move(view))),
          host_(platform::declarative::ViewHost::create(Stage<V>{shown_})),
          robot_(host_) {
        // On screen now: what it starts when it appears runs from here.
        host_->update();
        time_.run();
    }

    // Hands the panel on screen new values.
    void show(V view) {
        shown_->set(std::move(view));
        time_.run();
    }
    const testkit::ViewRobot& robot() const { return robot_; }
    platform::declarative::ViewHost& host() const { return *host_; }
    const testkit::VirtualTime& time() const { return time_; }

private:
    testkit::VirtualTime time_;
    std::shared_ptr<platform::Observable<V>> shown_;
    std::shared_ptr<platform::declarative::ViewHost> host_;
    testkit::ViewRobot robot_;
};

}  // namespace passkeystest
