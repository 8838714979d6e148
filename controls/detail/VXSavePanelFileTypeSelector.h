#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/controls/VXSavePanel.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

class VXSavePanel::FileTypeSelector : public platform::Object {
public:
    static inline const platform::Selector itemAction = "menuItemFileType_action:";
    using ChangeAction = std::function<void(const std::string& fileExtension)>;

    FileTypeSelector(const std::string& labelText, const std::vector<FileTypePtr>& fileTypes,
                     ChangeAction fileTypeDidChangeAction);
    // Gives the pop-up's items this selector as their target.
    void setUp() override;

    // "Description (.ext)", or ".ext" without a description; one leading
    // dot of the extension is not repeated.
    static std::string titleFor(const FileType& fileType);

    const platform::ViewPtr& accessoryView() const { return accessoryView_; }
    const platform::PopUpButtonPtr& popUpButton() const { return popUpButtonFileType_; }
    std::string className() const override { return "VXSavePanelFileTypeSelector"; }

private:
    platform::ViewPtr accessoryView_;
    ChangeAction fileTypeDidChangeAction_;
    platform::PopUpButtonPtr popUpButtonFileType_;
};
