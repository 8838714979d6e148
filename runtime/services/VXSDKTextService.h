#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's text service, with the substring tests the framework adds.
class ORVEXSDKKIT_EXPORT VXSDKTextService {
public:
    virtual ~VXSDKTextService() = default;

    virtual bool text(const std::string& text, const std::string& contains, bool caseInsensitive, bool fuzzy) = 0;
    virtual std::shared_ptr<VXReplacementTokenManager> replacementTokenManager() = 0;
    virtual std::string unescapeDataString(const std::string& text) = 0;

    // Case-sensitive, literal substring test; asks the host nothing.
    bool text(const std::string& text, const std::string& contains) const;
    // Locale-aware case-insensitive test when the flag is set, else the
    // case-sensitive one; asks the host nothing.
    bool textContainsCaseInsensitive(const std::string& text, const std::string& contains, bool caseInsensitive) const;
    // With the flag, the host's fuzzy (case-sensitive) match; without it, the
    // local case-sensitive test.
    bool textContainsFuzzy(const std::string& text, const std::string& contains, bool fuzzy);
};
