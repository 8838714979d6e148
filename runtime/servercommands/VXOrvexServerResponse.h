#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/values/UUID.h>

// The outcome the server reports for a call. The framework passes statuses
// through without interpreting them; the names only spell the raw values.
enum class VXOrvexServerResponseStatus : std::int64_t {
    statusMinus1 = -1,
    status0 = 0,
    status1 = 1,
    status2 = 2,
    status4 = 4,
    status8 = 8,
    status16 = 16,
    status32 = 32,
};

// -1, 0, 1, 2, 4, 8, 16 and 32; any other raw value gives nothing.
ORVEXSDKKIT_EXPORT std::optional<VXOrvexServerResponseStatus> VXOrvexServerResponseStatusFromRawValue(
    std::int64_t rawValue);
constexpr std::int64_t rawValue(VXOrvexServerResponseStatus status) { return static_cast<std::int64_t>(status); }

// One row of a response table, implemented by the host.
class ORVEXSDKKIT_EXPORT VXOrvexServerResponseDataRow {
public:
    virtual ~VXOrvexServerResponseDataRow() = default;
    // The number of cells.
    virtual std::int64_t count() const = 0;
    virtual std::string stringValueAtIndex(std::int64_t index) const = 0;
};

// A table of strings in a response, implemented by the host. The framework
// never reads tables; plug-ins and the host agree on their contents.
class ORVEXSDKKIT_EXPORT VXOrvexServerResponseDataTable {
public:
    virtual ~VXOrvexServerResponseDataTable() = default;
    virtual std::int64_t rowCount() const = 0;
    virtual std::shared_ptr<VXOrvexServerResponseDataRow> rowAtIndex(std::int64_t index) const = 0;
    virtual std::shared_ptr<VXOrvexServerResponseDataRow> metadataRowNamed(const std::string& name) const = 0;
};

// The outcome of one call, implemented by the host. The framework reads only
// the request identifier, the status and the error.
class ORVEXSDKKIT_EXPORT VXOrvexServerResponse {
public:
    virtual ~VXOrvexServerResponse() = default;
    // The identifier of the request this response answers.
    virtual platform::UUID requestID() const = 0;
    // A VXOrvexServerResponseStatus raw value, as the server reported it.
    virtual std::int64_t status() const = 0;
    virtual platform::ErrorPtr error() const = 0;
    virtual std::shared_ptr<VXOrvexServerResponseDataTable> metadataTable() const = 0;
    virtual std::shared_ptr<VXOrvexServerResponseDataTable> resultTable() const = 0;
};
