/*
 * Turns a manager's callbacks into lines of text kept in order of arrival, so a test can wait for
 * a kind of report and then compare the whole sequence.
 */
#pragma once

#include <string>
#include <vector>

#include <OrvexSDKKit/discovery/VXBonjourManagerDelegate.h>

// Writes every report of a discovery manager as one line ("incremental:a,b",
// "final:a", "cancel", "fail:-72004/10", "unknown"), so a test compares
// whole sequences.
struct RecordingBonjourDelegate : VXBonjourManagerDelegate {
    // Joins the names with commas, without one at the end: two services give "a,b". An empty list
    // gives an empty text, so a report without services is just "incremental:" or "final:".
    static std::string names(const std::vector<VXBonjourService::Ptr>& services) {
        std::string text;
        for (const auto& service : services) text += (text.empty() ? "" : ",") + service->name();
        return text;
    }

    void bonjourManagerDidFinishIncrementalSearchWithResolvedServices(
        VXBonjourManager&, const std::vector<VXBonjourService::Ptr>& services) override {
        events.push_back("incremental:" + names(services));
    }
    void bonjourManagerDidFinishSearchWithResolvedServices(
        VXBonjourManager&, const std::vector<VXBonjourService::Ptr>& services) override {
        events.push_back("final:" + names(services));
    }
    void bonjourManagerDidCancelSearch(VXBonjourManager&) override { events.push_back("cancel"); }
    void bonjourManagerDidFailWithErrorCode(VXBonjourManager&, platform::NetServiceErrorCode code,
                                            std::int64_t domain) override {
        events.push_back("fail:" + std::to_string(static_cast<std::int64_t>(code)) + "/" + std::to_string(domain));
    }
    void bonjourManagerDidFailWithUnknownError(VXBonjourManager&) override { events.push_back("unknown"); }

    // Tells whether any report so far starts with the prefix. Searching backwards from position 0
    // can match only at the start, so "final:" finds "final:a" but not a name that contains it.
    bool heard(const std::string& prefix) const {
        for (const auto& event : events)
            if (event.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::vector<std::string> events;
};
