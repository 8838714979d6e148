#pragma once

#include <map>
#include <string>
#include <vector>

#include <OrvexSDKKit/core/VXLocalizer.h>

// Answers German for the texts it knows and the key for the rest, so a test
// sees both that a text went through the localizer and which key it was.
class PickerTestLocalizer : public VXLocalizer {
public:
    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;

    std::string localize(const std::string& key) override {
        auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>&) override {
        return localize(key);
    }
    std::string localize(const std::string& key, const std::vector<std::string>&) override { return localize(key); }

    std::map<std::string, std::string> texts = {
        {"Warning", "Warnung"},
        {"Bulk-add can only be used when adding new connections.",
         "Mehrfaches Hinzufügen geht nur beim Anlegen neuer Verbindungen."},
        {"OK", "OK!"},
        {"Cancel", "Abbrechen"},
        {"Custom", "Eigene"},
        {"Search Computers", "Computer suchen"},
        {"Loading", "Lädt"},
        {"Name", "Name"},
        {"Computer Name", "Computername"},
    };
};
