#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Image.h>

// The host's icon library, as the host describes it to plug-ins. The
// framework declares these interfaces and never calls them; the element
// types of the lists and of the dictionary are the host's to choose.

// One icon of a style.
class ORVEXSDKKIT_EXPORT VXIconLibraryIconInfoProtocol {
public:
    virtual ~VXIconLibraryIconInfoProtocol() = default;
    virtual std::string nameIncludingStyleAndCategory() const = 0;
    virtual std::string title() const = 0;
    virtual std::string absolutePath() const = 0;
    virtual std::string pathRelativeToBundleResources() const = 0;
    virtual std::string imageFileExtension() const = 0;
    virtual bool isTemplateImage() const = 0;
    virtual bool isVectorImage() const = 0;
    virtual platform::ImagePtr image() const = 0;
};

// One style of the library and its icons.
class ORVEXSDKKIT_EXPORT VXIconLibraryStyleInfoProtocol {
public:
    virtual ~VXIconLibraryStyleInfoProtocol() = default;
    virtual std::string resourcesBasePath() const = 0;
    virtual std::string iconLibraryBasePath() const = 0;
    virtual std::string styleBasePath() const = 0;
    virtual std::string imageFileExtension() const = 0;
    virtual std::string name() const = 0;
    virtual bool usesTemplateImages() const = 0;
    virtual bool usesVectorImages() const = 0;
    virtual std::vector<std::any> iconInfos() const = 0;
    virtual std::map<std::string, std::any> iconInfosDict() const = 0;
};

// The library as a whole.
class ORVEXSDKKIT_EXPORT VXIconLibraryProtocol {
public:
    virtual ~VXIconLibraryProtocol() = default;
    virtual std::vector<std::any> styleInfos() const = 0;
    virtual std::vector<std::string> styleNames() const = 0;
    virtual platform::ImagePtr iconNamed(const std::string& name) const = 0;
};
