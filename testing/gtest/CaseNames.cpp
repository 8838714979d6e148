/*
 * Turns text into a test name byte by byte, so "a-b" and "a b" both give "a_b" and clash within
 * one suite.
 */
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace testkit {

std::string caseName(std::string_view text) {
    if (text.empty()) return "_";
    std::string name(text);
    for (auto& character : name) {
        bool letterOrDigit = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                             (character >= '0' && character <= '9');
        if (!letterOrDigit) character = '_';
    }
    return name;
}

}  // namespace testkit
