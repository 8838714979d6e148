/*
 * Reads bytes into an ordered JSON tree and writes such a tree back as bytes. Both ways a syntax
 * error and a wrong top level leave parseJSON go through raiseCorrupt, so callers see one error
 * code and find the cause under its debug description.
 */
#include <OrvexSDKKit/platform/values/detail/JSONSerialization.h>

#include <OrvexSDKKit/platform/files/FileError.h>

namespace platform::detail {

namespace {

[[noreturn]] void raiseCorrupt(const std::string& detail) {
    raise(Error::make(cocoaErrorDomain, jsonReadCorruptCode,
                      Error::UserInfo{
                          {Error::localizedDescriptionKey,
                           std::string("The data couldn\u2019t be read because it isn\u2019t in the correct format.")},
                          {"NSDebugDescription", detail},
                      }));
}

}  // namespace

nlohmann::ordered_json parseJSON(const Data& data) {
    nlohmann::ordered_json value;
    try {
        value = nlohmann::ordered_json::parse(data.bytes().begin(), data.bytes().end());
    } catch (const nlohmann::json::exception& error) {
        // Not only syntax: a number out of range (1e400) fails here too.
        raiseCorrupt(error.what());
    }
    // The library itself accepts a bare value such as 42, so the top level needs its own check.
    if (!value.is_object() && !value.is_array()) raiseCorrupt("JSON text did not start with array or object.");
    return value;
}

Data prettyPrintedJSON(const nlohmann::ordered_json& value) {
    return Data::fromString(value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace platform::detail
