/*
 * Declares the interfaces through which a plug-in reaches the host's token services: localized
 * text, token images, building single tokens, fetching whole trees and resolving tokens in a text.
 * Images from the accessor can be passed to the factory, and tokens from the factory can serve as
 * children of further tokens. Host objects cross these interfaces as shared pointers to one common
 * type, so the compiler cannot tell a store, a folder and a credential apart. The functions are
 * pure virtual, so adding one makes each implementation abstract until it supplies it.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/propertypages/tokens/VXReplacementToken.h>

// A forward declaration is enough here, because only shared pointers to the class are named. Code
// that calls its members needs the full definition.
class VXDotNETObjectProtocol;

// The host's token services, which it hands to plug-ins through its token
// manager. The framework calls none of them; they are the contract a
// plug-in codes against. A host object is one of its .NET objects.
using VXReplacementTokenHostObject = std::shared_ptr<VXDotNETObjectProtocol>;

class ORVEXSDKKIT_EXPORT VXReplacementTokenLocalizer {
public:
    // The virtual destructor lets an implementation be deleted correctly through a pointer to this
    // interface.
    virtual ~VXReplacementTokenLocalizer() = default;
    // The argument is const, so the localized text comes back only as the return value.
    virtual std::string localizeString(const std::string& text) = 0;
};

class ORVEXSDKKIT_EXPORT VXReplacementTokenImageAccessor {
public:
    virtual ~VXReplacementTokenImageAccessor() = default;
    virtual std::shared_ptr<VXReplacementTokenImage> userImage() = 0;
    virtual std::shared_ptr<VXReplacementTokenImage> passwordImage() = 0;
    // The type is chosen by a plain string, so a misspelt name compiles and shows up only at run
    // time.
    virtual std::shared_ptr<VXReplacementTokenImage> imageForOrvexObjectTypeNamed(const std::string& typeName) = 0;
};

// Makes tokens from their parts; the overloads follow the host's selectors
// (tokenWithDisplayName:, tokenWithDisplayName:children:, ...).
class ORVEXSDKKIT_EXPORT VXReplacementTokenFactory {
public:
    using Image = std::shared_ptr<VXReplacementTokenImage>;
    using Tokens = std::vector<VXReplacementTokenPtr>;

    virtual ~VXReplacementTokenFactory() = default;
    virtual std::string defaultTokenPrefix() = 0;
    virtual std::string defaultTokenSuffix() = 0;
    virtual std::string keyboardKeyTokenPrefix() = 0;
    virtual std::string keyboardKeyTokenSuffix() = 0;
    // vx_isSelectableReplacementToken rejects a separator even though it has no children, so
    // having no children is not enough to make a token selectable.
    virtual VXReplacementTokenPtr separatorToken() = 0;
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName) = 0;
    // The overloads differ in the type of the second argument. A bare nullptr fits both the image
    // and the text overload, and empty braces fit the children overload too, so such calls are
    // ambiguous unless the type is spelled out.
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName, const Tokens& children) = 0;
    // A token whose image is null is still valid for vx_replacementTokenPicture, which then
    // returns null.
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName, const Image& image) = 0;
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName, const Image& image,
                                                       const Tokens& children) = 0;
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName, const std::string& token) = 0;
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName, const std::string& token,
                                                       const Image& image) = 0;
    // The picker handler inserts only what token() returns, so a prefix and suffix given here
    // reach the target only if token() includes them.
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName, const std::string& token,
                                                       const Image& image, const std::string& tokenPrefix,
                                                       const std::string& tokenSuffix) = 0;
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName, const std::string& token,
                                                       const Image& image, const std::string& tokenPrefix,
                                                       const std::string& tokenSuffix,
                                                       const std::shared_ptr<platform::Object>& userData) = 0;
    // A token that reports children counts as a group and cannot be selected, whatever text it
    // carries. With an empty list of children it stays a leaf.
    virtual VXReplacementTokenPtr tokenWithDisplayName(const std::string& displayName, const std::string& token,
                                                       const Image& image, const std::string& tokenPrefix,
                                                       const std::string& tokenSuffix,
                                                       const std::shared_ptr<platform::Object>& userData,
                                                       const Tokens& children) = 0;
};

// The top levels of the host's token trees for each place that offers tokens.
class ORVEXSDKKIT_EXPORT VXReplacementTokenTreeBuilder {
public:
    using Tokens = std::vector<VXReplacementTokenPtr>;
    using Store = VXReplacementTokenHostObject;

    virtual ~VXReplacementTokenTreeBuilder() = default;
    // The list is returned by value, so the caller may reorder or trim it, but the tokens in it
    // are shared pointers and are not copied with it.
    virtual Tokens basicTokensWithStore(const Store& store) = 0;
    virtual Tokens tokensWithStore(const Store& store) = 0;
    virtual Tokens tokensWithStore(const Store& store, const std::vector<std::string>& typeNames) = 0;
    virtual Tokens tokensForDynamicFolderWithStore(const Store& store, bool isDynamicCredential) = 0;
    virtual Tokens tokensForKeySequenceTaskWithStore(const Store& store) = 0;
    virtual Tokens tokensForKeySequenceTaskWithStore(const Store& store, const std::vector<std::string>& typeNames) = 0;
    // This takes a credential where the functions above take a store. Both are the same type, so
    // passing the wrong one compiles.
    virtual Tokens tokensForCredentialAutoFillWithCredential(const VXReplacementTokenHostObject& credential) = 0;
};

// Replaces the tokens in a text with their values.
class ORVEXSDKKIT_EXPORT VXReplacementTokenResolver {
public:
    using Object = VXReplacementTokenHostObject;

    virtual ~VXReplacementTokenResolver() = default;
    // The text passed in stays unchanged, and the resolved text is a new string.
    virtual std::string resolveTokensIn(const std::string& text) = 0;
    virtual std::string resolveTokensIn(const std::string& text, const Object& contextObject) = 0;
    // The four objects share one type, so only their order tells them apart and swapped arguments
    // compile without complaint.
    virtual std::string resolveTokensIn(const std::string& text, const Object& contextObject,
                                        const Object& effectiveCredentials, const Object& thisResolverObject,
                                        const Object& thisResolverObjectCreds) = 0;
    virtual std::string resolveWebConnectionAutoFillTokensIn(const std::string& text, const Object& contextObject,
                                                             const Object& effectiveCredentials,
                                                             const Object& thisResolverObject,
                                                             const Object& thisResolverObjectCreds) = 0;
    // The order differs from the functions above: effectiveCredentials is the fifth argument here,
    // but the third there.
    virtual std::string resolveDynamicCredentialTokensIn(const std::string& text, const Object& dynamicFolder,
                                                         const Object& dynamicCredential,
                                                         const Object& dynamicCredentialTargetObject,
                                                         const Object& effectiveCredentials) = 0;
};
