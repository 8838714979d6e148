#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/controls/TextField.h>

namespace platform {

// A rounded text field for searching: it sends its action as the text
// changes (at once when it sends search strings immediately) and when the
// user ends the search with Return; its cancel button empties it.
class ORVEXSDKKIT_EXPORT SearchField : public TextField {
public:
    SearchField();
    explicit SearchField(Rect frame);
    explicit SearchField(ArchiveDecoder& decoder);

    bool sendsSearchStringImmediately() const { return sendsImmediately_; }
    void setSendsSearchStringImmediately(bool value) { sendsImmediately_ = value; }
    bool sendsWholeSearchString() const { return sendsWhole_; }
    void setSendsWholeSearchString(bool value) { sendsWhole_ = value; }
    const std::vector<std::string>& recentSearches() const { return recentSearches_; }
    void setRecentSearches(std::vector<std::string> searches) { recentSearches_ = std::move(searches); }
    std::int64_t maximumRecents() const { return maximumRecents_; }
    void setMaximumRecents(std::int64_t count) { maximumRecents_ = count < 0 ? 0 : count; }

    // What the user does: types text (the field takes the focus first),
    // presses Return, clicks the cancel button.
    void userTypes(const std::string& text);
    void userPressesReturn();
    void userClicksCancelButton();

    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "SearchField"; }

private:
    void remember(const std::string& search);

    bool sendsImmediately_ = false;
    bool sendsWhole_ = false;
    std::vector<std::string> recentSearches_;
    std::int64_t maximumRecents_ = 10;
};

using SearchFieldPtr = std::shared_ptr<SearchField>;

}  // namespace platform
