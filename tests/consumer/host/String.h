// The host's own string class at global scope, a name many hosts use.
#pragma once

#include <string>
#include <utility>

class String {
public:
    explicit String(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};
