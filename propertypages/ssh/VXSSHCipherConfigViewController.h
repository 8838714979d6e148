#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherCategory.h>

class VXSSHCipherConfigViewController;

// The answer of a configuration check.
class ORVEXSDKKIT_EXPORT VXSSHCipherConfigValidationResult : public platform::Object {
public:
    bool isValid() const { return isValid_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }

    std::string className() const override { return "VXSSHCipherConfigValidationResult"; }

private:
    friend class VXSSHCipherConfigViewController;
    VXSSHCipherConfigValidationResult(bool isValid, std::optional<std::string> errorMessage)
        : isValid_(isValid), errorMessage_(std::move(errorMessage)) {}
    // Without a message: GCC 12 at -O3 takes a moved empty message for one
    // read uninitialised.
    explicit VXSSHCipherConfigValidationResult(bool isValid) : isValid_(isValid) {}

    bool isValid_;
    std::optional<std::string> errorMessage_;
};

// Hears that the user tried to switch off the last enabled cipher of a
// category, which stays on.
class ORVEXSDKKIT_EXPORT VXSSHCipherConfigViewControllerDelegate {
public:
    virtual ~VXSSHCipherConfigViewControllerDelegate() = default;
    virtual void cipherConfigViewControllerDidPreventDisableOfCipher(VXSSHCipherConfigViewController& controller,
                                                                     const VXSSHCipherPtr& cipher,
                                                                     const VXSSHCipherCategoryPtr& category) = 0;
};

// The editor of SSH algorithm lists: a group row per category with a reset
// button, a check-box row per cipher. The user ticks ciphers, drags one to
// another place in its own category and resets categories; the controller
// edits the host's objects in place. Every category keeps at least one
// cipher on. The view comes from the interface definition
// "VXSSHCipherConfigView"; setting the ciphers or the enabled state needs it
// loaded and does nothing more to the outline before.
class ORVEXSDKKIT_EXPORT VXSSHCipherConfigViewController : public platform::ViewController,
                                                           public platform::OutlineViewDataSource,
                                                           public platform::OutlineViewDelegate {
public:
    static constexpr const char* interfaceName = "VXSSHCipherConfigView";
    // The pasteboard type of a dragged cipher: "<category index>;<cipher index>".
    static constexpr const char* QFPasteboardTypeSSHCipher = "com.quillfen.QFPasteboardTypeSSHCipher";

    // English texts and the application's localizer.
    VXSSHCipherConfigViewController();
    // The texts localized through the localizer; the server warning only
    // when it is shown.
    VXSSHCipherConfigViewController(std::shared_ptr<VXLocalizer> localizer, bool showNotSupportedByOrvexServerWarning);
    // What the plain form starts with, then the state the archive holds:
    // "suffixTextForInsecureCiphers", "insecureCipherTooltipText",
    // "notSupportedByOrvexServerCipherTooltipText", "resetButtonText",
    // "atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat",
    // "showsNotSupportedByOrvexServerWarning" and "enabled".
    explicit VXSSHCipherConfigViewController(platform::ArchiveDecoder& decoder);

    const std::shared_ptr<VXLocalizer>& localizer() const { return localizer_; }
    // Held weakly.
    virtual std::shared_ptr<VXSSHCipherConfigViewControllerDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(const std::shared_ptr<VXSSHCipherConfigViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    virtual const std::vector<VXSSHCipherCategoryPtr>& ciphers() const { return ciphers_; }
    // Shows the categories with every one expanded.
    virtual void setCiphers(std::vector<VXSSHCipherCategoryPtr> ciphers);
    virtual const std::string& suffixTextForInsecureCiphers() const { return suffixTextForInsecureCiphers_; }
    virtual void setSuffixTextForInsecureCiphers(std::string text) { suffixTextForInsecureCiphers_ = std::move(text); }
    virtual const std::string& insecureCipherTooltipText() const { return insecureCipherTooltipText_; }
    virtual void setInsecureCipherTooltipText(std::string text) { insecureCipherTooltipText_ = std::move(text); }
    virtual const std::string& notSupportedByOrvexServerCipherTooltipText() const {
        return notSupportedByOrvexServerCipherTooltipText_;
    }
    virtual void setNotSupportedByOrvexServerCipherTooltipText(std::string text) {
        notSupportedByOrvexServerCipherTooltipText_ = std::move(text);
    }
    virtual const std::string& resetButtonText() const { return resetButtonText_; }
    virtual void setResetButtonText(std::string text) { resetButtonText_ = std::move(text); }
    // One "%@", where the category's name goes.
    virtual const std::string& atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat() const {
        return atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat_;
    }
    virtual void setAtLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat(std::string format) {
        atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat_ = std::move(format);
    }
    virtual bool showsNotSupportedByOrvexServerWarning() const { return showsNotSupportedByOrvexServerWarning_; }
    virtual void setShowsNotSupportedByOrvexServerWarning(bool value) {
        showsNotSupportedByOrvexServerWarning_ = value;
    }
    virtual bool enabled() const { return enabled_; }
    // While off, the outline and its controls are disabled and drags, drops,
    // switches and resets are ignored.
    virtual void setEnabled(bool enabled);
    virtual std::shared_ptr<platform::OutlineView> outlineView() const { return outlineView_.lock(); }
    virtual void setOutlineView(const std::shared_ptr<platform::OutlineView>& view) { outlineView_ = view; }

    // The category the outline shows the cipher in; none for no item.
    virtual VXSSHCipherCategoryPtr parentCategory(const platform::ObjectPtr& item) const;
    // The first category without an enabled cipher, named in the message;
    // the one shared valid result when there is none.
    virtual std::shared_ptr<const VXSSHCipherConfigValidationResult> validateConfig() const;

    void loadView() override;
    void viewDidLoad() override;

    // The reset button's action: the category goes back to its defaults.
    void buttonResetCipherCategory_action(const std::shared_ptr<platform::Object>& sender);
    // The check box's action, after it changed its state.
    void checkBoxCipherEnabled_action(const std::shared_ptr<platform::Object>& sender);

    std::int64_t outlineViewNumberOfChildrenOfItem(platform::OutlineView&, const platform::ObjectPtr& item) override;
    platform::ObjectPtr outlineViewChildOfItem(platform::OutlineView&, std::int64_t index,
                                               const platform::ObjectPtr& item) override;
    bool outlineViewIsItemExpandable(platform::OutlineView&, const platform::ObjectPtr& item) override;
    bool outlineViewIsGroupItem(platform::OutlineView&, const platform::ObjectPtr& item) override;
    bool outlineViewShouldSelectItem(platform::OutlineView&, const platform::ObjectPtr&) override { return false; }
    // A cell that the interface definition cannot make, or of the wrong
    // class, stops the program.
    std::shared_ptr<platform::View> outlineViewViewForItem(platform::OutlineView& outlineView,
                                                           const platform::ObjectPtr& item) override;
    bool outlineViewWriteItemsToPasteboard(platform::OutlineView& outlineView,
                                           const std::vector<platform::ObjectPtr>& items,
                                           platform::Pasteboard& pasteboard) override;
    // Move (16) or nothing (0). Only moves inside the dragged cipher's own
    // category that change its place pass, and only for a dragged row that
    // the view shows.
    std::uint64_t outlineViewValidateDrop(platform::OutlineView& outlineView,
                                          const platform::Pasteboard& draggingPasteboard,
                                          const platform::ObjectPtr& proposedItem,
                                          std::int64_t proposedChildIndex) override;
    bool outlineViewAcceptDrop(platform::OutlineView& outlineView, const platform::Pasteboard& draggingPasteboard,
                               const platform::ObjectPtr& item, std::int64_t childIndex) override;

    std::string className() const override { return "VXSSHCipherConfigViewController"; }

private:
    std::int64_t indexOfCategory(const VXSSHCipherCategoryPtr& category) const;
    std::shared_ptr<platform::View> categoryCell(platform::OutlineView& outline, const VXSSHCipherCategory& category);
    std::shared_ptr<platform::View> cipherCell(platform::OutlineView& outline, const VXSSHCipher& cipher);
    void registerActions();

    std::shared_ptr<VXLocalizer> localizer_;
    std::weak_ptr<VXSSHCipherConfigViewControllerDelegate> delegate_;
    std::vector<VXSSHCipherCategoryPtr> ciphers_;
    std::string suffixTextForInsecureCiphers_ = " \u26A0\uFE0F";
    std::string insecureCipherTooltipText_ = "Warning: Insecure!";
    std::string notSupportedByOrvexServerCipherTooltipText_ = "Warning: Not supported by Orvex Server!";
    std::string resetButtonText_ = "Reset";
    std::string atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat_ = "At least one %@ algorithm needs to be enabled.";
    bool showsNotSupportedByOrvexServerWarning_ = false;
    bool enabled_ = true;
    std::weak_ptr<platform::OutlineView> outlineView_;
};

// The root view of the interface definition.
class ORVEXSDKKIT_EXPORT VXSSHCipherConfigView : public platform::View {
public:
    using platform::View::View;
    bool isFlipped() const override { return true; }
    // Held weakly.
    std::shared_ptr<VXSSHCipherConfigViewController> viewController() const { return viewController_.lock(); }
    void setViewController(const std::shared_ptr<VXSSHCipherConfigViewController>& controller) {
        viewController_ = controller;
    }
    std::string className() const override { return "VXSSHCipherConfigView"; }

private:
    std::weak_ptr<VXSSHCipherConfigViewController> viewController_;
};
