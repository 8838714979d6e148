/*
 * Gives the picker tests what they share: settings and images to configure a picker, a logger that
 * records, and scripted steps for the user. A test builds its settings, queues a step with
 * inPicker and opens the sheet. Inside the step it finds views, reads the table and presses a
 * button on the window it is handed. The helpers keep no state between calls; only the logger
 * collects lines.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/core/VXLogger.h>
#include <OrvexSDKKit/discovery/VXComputerPickerSettings.h>
#include <OrvexSDKKit/discovery/VXComputerPickerViewControllerResources.h>
#include <OrvexSDKKit/discovery/VXComputerPickerWindowController.h>
#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include "discovery/PickerTestLocalizer.h"

namespace pickertest {

// Every log line as "level|category|message|details".
struct RecordingLogger : VXLogger {
    void logWithMessage(const std::string& message, VXLogLevel level, const VXLogCategoryPtr& category,
                        const std::string& details) override {
        // The level is written as its number, and a missing category leaves its field empty, so a
        // line still has its three separators.
        lines.push_back(std::to_string(static_cast<int>(level)) + "|" + (category ? category->rawValue() : "") + "|" +
                        message + "|" + details);
    }
    std::vector<std::string> lines;
};

inline std::shared_ptr<platform::Image> filledImage(const std::shared_ptr<platform::Color>& color) {
    return vx_imageWithColor(color, {32, 32}, 6);
}

// Makes new plain images at each call, so the tests need no picture files.
inline VXComputerPickerViewControllerResources::Ptr resources() {
    return std::make_shared<VXComputerPickerViewControllerResources>(filledImage(platform::Color::systemBlue()),
                                                                     filledImage(platform::Color::systemGray()));
}

// An aggregate, so a test names only what differs, as in Settings{.multiple = true}, and the rest
// keeps its default. Named fields must follow the order of declaration.
struct Settings {
    bool bonjour = true;
    bool custom = true;
    bool multiple = false;
    bool multipleHosts = false;
    std::vector<std::string> types = {"_ssh._tcp."};
    std::string hosts = "";

    std::shared_ptr<VXComputerPickerSettings> make() const {
        // Four flags in a row are passed by position, and the compiler would not notice two of
        // them swapped.
        return std::make_shared<VXComputerPickerSettings>(bonjour, custom, multiple, multipleHosts, types, hosts);
    }
};

// The text shown in a row's column.
inline std::string cellText(platform::TableView& table, std::int64_t column, std::int64_t row) {
    auto cell = std::dynamic_pointer_cast<platform::TableCellView>(table.viewAtColumnRow(column, row));
    return cell && cell->textField() ? cell->textField()->stringValue() : "<none>";
}

// Every row as "name|host|port|protocol", one string per row.
inline std::vector<std::string> rows(platform::TableView& table) {
    std::vector<std::string> result;
    for (std::int64_t row = 0; row < table.numberOfRows(); ++row)
        result.push_back(cellText(table, 0, row) + "|" + cellText(table, 1, row) + "|" + cellText(table, 2, row) + "|" +
                         cellText(table, 3, row));
    return result;
}

// What the scripted user does in the picker's modal session.
inline platform::UserAction inPicker(std::string description, std::function<void(platform::Window&)> act,
                                     double delay = 0) {
    // The delay is in seconds and passes before the step acts on the window.
    return {std::move(description), platform::ModalWindowAnswer{delay, std::move(act)}};
}

// The first view of the class in the view's tree, depth first.
template <class T>
std::shared_ptr<T> findView(const platform::View& view) {
    // A subview is tested before its own descendants, and the whole branch is searched before the
    // next sibling. The view passed in is not tested itself.
    for (const auto& subview : view.subviews()) {
        if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
        if (auto found = findView<T>(*subview)) return found;
    }
    return nullptr;
}

// Clicks the button of the window's content with the title.
inline bool pressButtonTitled(platform::Window& window, const std::string& title) {
    // Looks only at direct children of the content view, so a button inside a nested view is not
    // found. The title is the shown, localized one.
    for (const auto& subview : window.contentView()->subviews())
        if (auto button = std::dynamic_pointer_cast<platform::Button>(subview); button && button->title() == title) {
            // The function returns straight after the click and does not go on with the loop, as
            // the click may close the window or change its views. With no match nothing is pressed
            // and the result is false.
            button->performClick();
            return true;
        }
    return false;
}

}  // namespace pickertest
