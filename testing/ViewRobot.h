#pragma once

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/declarative/ViewHost.h>

namespace testkit {

// Drives a declarative view tree as a user would: finds nodes by
// accessibility identifier or text, clicks them, types, presses keys and
// moves the focus. A node that is not there fails the test with an outline
// of the tree (which never shows what text fields hold).
class ViewRobot {
public:
    explicit ViewRobot(std::shared_ptr<platform::declarative::ViewHost> host) : host_(std::move(host)) {}

    platform::declarative::ViewHost& host() const { return *host_; }
    const platform::declarative::NodePtr& root() const { return host_->root(); }

    // The first node with the identifier; null (and a failure) when none.
    platform::declarative::NodePtr find(const std::string& identifier) const;
    bool exists(const std::string& identifier) const;
    // The first text node showing exactly `text`.
    platform::declarative::NodePtr findText(const std::string& text) const;
    // The text a node with the identifier shows (a text's string, a
    // button's title).
    std::string textOf(const std::string& identifier) const;
    // The text field at or under the node with the identifier.
    platform::declarative::NodePtr field(const std::string& identifier) const;
    // The button at or under the node with the identifier.
    platform::declarative::NodePtr button(const std::string& identifier) const;

    // Clicks the button (or field) at or under the node; answers whether it
    // reacted.
    bool click(const std::string& identifier) const;
    // Gives the focus to the field at or under the node.
    bool focus(const std::string& identifier) const;
    // Whether the focused field is at or under the node.
    bool isFocused(const std::string& identifier) const;
    // Types each character into the focused field.
    void type(const std::string& text) const;
    bool pressReturn() const { return host_->pressReturn(); }
    bool pressEscape() const { return host_->pressEscape(); }
    std::string outline() const { return root()->describe(); }

private:
    std::shared_ptr<platform::declarative::ViewHost> host_;
};

}  // namespace testkit
