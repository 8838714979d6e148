#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/palettes/ui/VXColorView.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>

// A push button that shows a colour swatch inset in its bounds and dims it
// while disabled; the base of the colour panel and colour picker buttons.
// Made with platform::create<>(), so that a subclass's commonAfterInit()
// takes part in the set-up.
class ORVEXSDKKIT_EXPORT VXColorButton : public platform::Button {
public:
    static constexpr double defaultAlphaValueWhenDisabled = 0.35;

    explicit VXColorButton(platform::Rect frame = {});
    // From an archive: the button's keys; the swatch comes in setUp() as
    // with the frame form.
    explicit VXColorButton(platform::ArchiveDecoder& decoder) : Button(decoder) {}
    void setUp() override;

    const VXColorViewPtr& colorView() const { return colorView_; }
    bool commonAfterInitDone() const { return commonAfterInitDone_; }
    // Runs once: adds the swatch. Subclasses call the base first.
    virtual void commonAfterInit();

    virtual double alphaValueWhenDisabled() const { return alphaValueWhenDisabled_; }
    virtual void setAlphaValueWhenDisabled(double alpha);

    void setEnabled(bool enabled) override;
    void setBordered(bool bordered) override;
    std::string className() const override { return "VXColorButton"; }

protected:
    // The swatch follows the button: highlighting only while enabled and
    // borderless, no border while disabled, dimmed while disabled.
    void updateSwatchState();

private:
    VXColorViewPtr colorView_;
    bool commonAfterInitDone_ = false;
    double alphaValueWhenDisabled_ = defaultAlphaValueWhenDisabled;
};

using VXColorButtonPtr = std::shared_ptr<VXColorButton>;
