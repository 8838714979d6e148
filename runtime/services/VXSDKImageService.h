/*
 * Declares the host's image lookups as pure virtual functions and adds non-virtual overloads that
 * unpack a VXImageInfo or fill in an argument. The added overloads reach the host through
 * iconNamed, imageNamed or the two-argument iconForDataContainer. Resizing to a given size is a
 * second step in the framework, after the host has supplied the image.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/extensions/VXImageInfo.h>
#include <OrvexSDKKit/extensions/VXImageSize.h>
#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's image service. Sizes are VXImageSize raw values.
class ORVEXSDKKIT_EXPORT VXSDKImageService {
public:
    using ImagePtr = std::shared_ptr<platform::Image>;
    using ContainerPtr = std::shared_ptr<VXDataContainer>;

    virtual ~VXSDKImageService() = default;

    // Takes the size as a plain number; icon() converts a VXImageSize with rawValue before calling
    // this.
    virtual ImagePtr iconNamed(const std::string& name, bool isTemplate, bool isVector, std::uint32_t size) = 0;
    virtual ImagePtr imageNamed(const std::string& name, bool isTemplate, bool isVector) = 0;
    virtual ImagePtr iconForLogLevel(VXLogLevel level, std::uint32_t size) = 0;
    virtual ImagePtr iconForOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type, std::uint32_t size) = 0;
    virtual ImagePtr connectionTemplateIconForOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type,
                                                                    std::uint32_t size) = 0;
    virtual ImagePtr generateConnectionTemplateIconForDefaultConnectionIcon(const ImagePtr& defaultConnectionIcon,
                                                                            bool monochrome) = 0;
    virtual ImagePtr iconForOrvexDocumentDataContainer(const ContainerPtr& container, std::uint32_t size) = 0;
    // The one-argument overload passes false here. An override in a derived class hides that
    // overload from calls through the derived type unless a using declaration brings it back.
    virtual ImagePtr iconForDataContainer(const ContainerPtr& container, bool ignoreConnectionState) = 0;
    virtual ImagePtr iconForConnection(const ContainerPtr& container, VXConnectionStatus connectionStatus,
                                       std::uint32_t size) = 0;
    // The elements are typed as the base Object, so a caller needing a concrete type must cast
    // them.
    virtual std::vector<std::shared_ptr<platform::Object>> encodeCustomImages(
        const std::vector<std::shared_ptr<platform::Object>>& images) = 0;

    // The container's icon, with its connection state.
    ImagePtr iconForDataContainer(const ContainerPtr& container);
    // The host receives the size and picks the icon for it, whereas the resizing image() overloads
    // scale what the host returns.
    ImagePtr icon(const VXImageInfo& info, VXImageSize size);
    ImagePtr image(const VXImageInfo& info);
    // The named image, as a copy of exactly that size; nothing when the host
    // has no such image or the copy fails.
    ImagePtr image(const VXImageInfo& info, platform::Size resizedTo);
    // Shares the null results of the platform::Size overload, which it calls.
    ImagePtr image(const VXImageInfo& info, VXImageSize resizedTo);
};
