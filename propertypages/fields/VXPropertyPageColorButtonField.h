#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/propertypages/fields/VXImplementablePropertyPageField.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageFieldImpl.h>

// The colour of a document object, chosen with a colour picker button: a
// colour of one of the host's palettes, a custom colour, the automatic
// colour or the parent folder's. The choice lives in three properties: the
// palette colour's full name, the colour as "#RRGGBB" and whether the
// object takes its parent's colour.
class ORVEXSDKKIT_EXPORT VXPropertyPageColorButtonField : public VXPropertyPageField,
                                                          public VXImplementablePropertyPageField {
public:
    explicit VXPropertyPageColorButtonField(const std::shared_ptr<VXLocalizer>& localizer);
    // A field without a localizer has no texts; not offered.
    VXPropertyPageColorButtonField();

    std::shared_ptr<VXPropertyPageFieldImpl> makeImplementation() override;
    std::string className() const override { return "VXPropertyPageColorButtonField"; }
};

// Shows the stored choice in the picker button, with the colours of the
// parent folder for the inherit entry, and writes the button's selection
// back. The three keys change together or not at all.
class ORVEXSDKKIT_EXPORT VXPropertyPageColorButtonFieldImpl : public VXPropertyPageFieldImpl {
public:
    static inline const std::string dataKeyColorName = "ColorName";
    static inline const std::string dataKeyColor = "Color";
    static inline const std::string dataKeyColorFromParent = "ColorFromParent";

    // Takes the localizer from the published registry, which must be there.
    explicit VXPropertyPageColorButtonFieldImpl(std::shared_ptr<VXPropertyPageColorButtonField> backingField);

    const std::shared_ptr<VXPropertyPageColorButtonField>& backingField() const { return field_; }
    const std::shared_ptr<VXLocalizer>& localizer() const { return localizer_; }

    void didToggleDynamicEnabled(const Ptr& field, bool enabled) override;
    void didToggleDynamicReadOnly(const Ptr& field, bool readOnly) override;
    void loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;
    void saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) override;

    std::string className() const override { return "VXPropertyPageColorButtonFieldImpl"; }

private:
    std::shared_ptr<VXPropertyPageColorButtonField> field_;
    std::shared_ptr<VXLocalizer> localizer_;
};
