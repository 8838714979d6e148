#pragma once

#include <memory>

#include <OrvexSDKKit/controls/VXFilePanel.h>

namespace VXFilePanelDetail {

// Runs the panel as a sheet and keeps it until its completion has run, so
// that the caller need not.
inline void beginKeptSheet(std::shared_ptr<VXFilePanel> panel, const std::shared_ptr<platform::Window>& window,
                           VXFilePanel::Completion completion) {
    auto box = std::make_shared<std::shared_ptr<VXFilePanel>>(panel);
    panel->beginSheetModal(window, [box, completion = std::move(completion)](VXFilePanel::ResultPtr result) {
        if (completion) completion(std::move(result));
        box->reset();
    });
}

}  // namespace VXFilePanelDetail
