#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/bundles/PropertyListValue.h>

// One profile ("bookmark") of iTerm2's preferences, read into typed values.
// A key that is absent, or holds a value of another kind, gives the value's
// fixed default; colours are "#RRGGBB" texts, empty when unusable.
class ORVEXSDKKIT_EXPORT VXiTerm2Bookmark : public platform::Object {
public:
    using Dictionary = platform::PropertyListValue::Dictionary;

    // A font of the profile: its name and size, and whether it is drawn
    // anti-aliased. Only a bookmark makes one.
    class Font : public platform::Object {
        struct Private {};

    public:
        Font(Private, std::string name, double size, bool antiAlias)
            : name_(std::move(name)), size_(size), antiAlias_(antiAlias) {}

        const std::string& name() const { return name_; }
        double size() const { return size_; }
        bool antiAlias() const { return antiAlias_; }

        std::string className() const override { return "VXiTerm2BookmarkFont"; }

    private:
        friend class VXiTerm2Bookmark;
        std::string name_;
        double size_;
        bool antiAlias_;
    };
    using FontPtr = std::shared_ptr<const Font>;

    // The kinds of value a profile holds.
    using ColorText = std::string;
    using Text = std::string;
    using Boolean = bool;
    using Integer = std::int64_t;
    using Real = double;
    using YesText = bool;  // true exactly for the text "Yes"
    using Texts = std::vector<std::string>;

    explicit VXiTerm2Bookmark(Dictionary dictionary);

    const Dictionary& dictionary() const { return dictionary_; }

#define VX_ITERM2_FIELD(kind, member, key, fallback) \
    const kind& member() const { return member##_; }
#include <OrvexSDKKit/palettes/tables/iTerm2BookmarkFields.inc>
#undef VX_ITERM2_FIELD

    // The fonts of "Normal Font" and "Non Ascii Font" ("Monaco 12": a name
    // without spaces and a size) with their anti-alias flags; nothing for any
    // other text. Computed on the first read and kept; assigning replaces
    // the kept font, nothing included.
    virtual FontPtr normalFontProperties();
    virtual void setNormalFontProperties(FontPtr font);
    virtual FontPtr nonAsciiFontProperties();
    virtual void setNonAsciiFontProperties(FontPtr font);

    // The font of a profile's font text, or nothing.
    static FontPtr fontWithText(const std::string& text, bool antiAlias);

    std::string className() const override { return "VXiTerm2Bookmark"; }

private:
    Dictionary dictionary_;
#define VX_ITERM2_FIELD(kind, member, key, fallback) kind member##_;
#include <OrvexSDKKit/palettes/tables/iTerm2BookmarkFields.inc>
#undef VX_ITERM2_FIELD
    std::optional<FontPtr> normalFontProperties_;
    std::optional<FontPtr> nonAsciiFontProperties_;
};

using VXiTerm2BookmarkPtr = std::shared_ptr<VXiTerm2Bookmark>;
