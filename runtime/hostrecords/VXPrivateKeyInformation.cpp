/*
 * Stores the three values as given, without checking that the status and the error message agree.
 */
#include <OrvexSDKKit/runtime/hostrecords/VXPrivateKeyInformation.h>

VXPrivateKeyInformation::VXPrivateKeyInformation(std::optional<std::string> algorithmID, VXPrivateKeyStatus status,
                                                 std::optional<std::string> errorMessage)
    : algorithmID_(std::move(algorithmID)), status_(status), errorMessage_(std::move(errorMessage)) {}
