#pragma once

#include <vector>

#include <OrvexSDKKit/controls/VXAlert.h>

namespace VXAlertDetail {

// Which configured slot each of a platform alert's buttons came from, in the
// order they were added; kept on the alert when it is built.
void setButtonSlots(platform::Alert& alert, std::vector<VXAlert::Button::Index> slots);
// First, second, third for an alert that was not built from a configuration.
std::vector<VXAlert::Button::Index> buttonSlots(const platform::Alert& alert);

}  // namespace VXAlertDetail
