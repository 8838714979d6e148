#pragma once

namespace discoverydetail {

// Registers the builders of "VXComputerPickerView" and
// "VXComputerPickerWindow" once; a builder the host registered under the
// same name first stays.
void registerComputerPickerInterfaces();

}  // namespace discoverydetail
