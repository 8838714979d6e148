/*
 * Builds a text from a format with numbered placeholders, in one pass over its characters. Both
 * public overloads go through compositeFormat, which feeds a CompositeFormatter and then takes its
 * output. An ASCII format goes through takeASCII, which copies plain runs whole and hands the rest
 * to take; other formats reach take character by character. What was read before is remembered in
 * a few flags, so an error is raised as soon as the offending character arrives.
 */
#include <OrvexSDKKit/extensions/StringDotNETFormat.h>

#include <cstdint>

#include <OrvexSDKKit/platform/text/Text.h>

using VXString::DotNETFormatErrors;

std::string_view platform::ErrorEnumInfo<DotNETFormatErrors>::description(DotNETFormatErrors error) {
    switch (error) {
        case DotNETFormatErrors::endFormatWithoutStartFormat: return "End format without start format";
        case DotNETFormatErrors::formatSpecifierOutOfBounds:
            return "Format specifier is out of bounds of provided arguments";
        case DotNETFormatErrors::failedToConvertFormatSpecifierToNumber:
            return "Format specifier couldn't be converted to number";
        case DotNETFormatErrors::invalidFormatSpecifierContents: return "Invalid contents in format specifier";
    }
    // Reached for a value that is none of the enumerators, such as one cast from another number.
    return "";
}

namespace {

// Reads the format one character at a time. Characters are user-perceived
// characters: a brace or a digit joined with a combining mark is neither.
template <class Arguments>
class CompositeFormatter {
public:
    CompositeFormatter(std::size_t formatSize, const Arguments& arguments) : arguments_(arguments) {
        // The format's size is a first guess; long arguments make the output grow past it.
        output_.reserve(formatSize);
    }

    // There are three states: plain text, inside a specifier, and after a "}" outside one. In
    // "{{0}}" the second brace leaves the specifier and writes "{", the 0 is plain text, and the
    // last two braces write one "}", which gives "{0}".
    void take(std::string_view character) {
        if (pendingClose_) {
            if (character != "}") platform::raise(DotNETFormatErrors::endFormatWithoutStartFormat);
            output_ += '}';
            pendingClose_ = false;
        } else if (open_) {
            // justOpened_ limits this to a brace right after the first; the second brace of "{0{"
            // falls through to the invalid contents error.
            if (character == "{" && justOpened_) {
                output_ += '{';
                open_ = false;
            } else if (character == "}") {
                if (!hasDigits_) platform::raise(DotNETFormatErrors::failedToConvertFormatSpecifierToNumber);
                if (overflow_) platform::raise(DotNETFormatErrors::failedToConvertFormatSpecifierToNumber);
                // Compared at 64 bits, before the cast, so a narrower size_t cannot turn a large
                // index into a valid one.
                if (index_ >= arguments_.size()) platform::raise(DotNETFormatErrors::formatSpecifierOutOfBounds);
                output_ += text(arguments_[static_cast<std::size_t>(index_)]);
                open_ = false;
            } else if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
                auto digit = static_cast<std::uint64_t>(character[0] - '0');
                // Tested before the multiplication: after 1844674407370955161 a 5 still fits and a
                // 6 does not. The flag stays set until the next specifier opens, and the closing
                // brace checks it before index_, so a wrapped index is not used.
                if (index_ > (UINT64_MAX - digit) / 10) overflow_ = true;
                index_ = index_ * 10 + digit;
                hasDigits_ = true;
            } else {
                platform::raise(DotNETFormatErrors::invalidFormatSpecifierContents);
            }
            justOpened_ = false;
            return;
        } else if (character == "{") {
            open_ = true;
            index_ = 0;
            hasDigits_ = overflow_ = false;
            justOpened_ = true;
            return;
        } else if (character == "}") {
            pendingClose_ = true;
        } else {
            output_ += character;
        }
    }

    // Where every character is one byte, runs of plain text are copied whole.
    void takeASCII(std::string_view format) {
        std::size_t position = 0;
        while (position < format.size()) {
            // Runs can be copied in the plain state only; inside a specifier or after a "}" the
            // next character has to go through take.
            if (!open_ && !pendingClose_) {
                auto brace = format.find_first_of("{}", position);
                auto end = brace == std::string_view::npos ? format.size() : brace;
                output_.append(format.substr(position, end - position));
                position = end;
                if (position == format.size()) break;
            }
            take(format.substr(position, 1));
            ++position;
        }
    }

    // Moves the output away, so a formatter serves one format.
    std::string finish() { return std::move(output_); }

private:
    // This pair lets the same template read both kinds of argument list.
    static const std::string& text(const VXFormatArgument& argument) { return argument.text(); }
    static const std::string& text(const std::string& argument) { return argument; }

    // Held by reference, so the list must outlive the formatter.
    const Arguments& arguments_;
    std::string output_;
    bool open_ = false;          // inside a "{...}" specifier
    bool justOpened_ = false;    // the specifier's "{" was the last character
    bool pendingClose_ = false;  // a "}" outside a specifier, not yet matched
    bool hasDigits_ = false;
    bool overflow_ = false;  // the digits do not fit 64 bits
    std::uint64_t index_ = 0;
};

template <class Arguments>
std::string compositeFormat(std::string_view format, const Arguments& arguments) {
    CompositeFormatter<Arguments> formatter(format.size(), arguments);
    if (platform::isASCII(format)) {
        // The break rules join no ASCII characters but "\r\n", which no
        // rule of the format tells apart from two characters.
        formatter.takeASCII(format);
    } else {
        platform::forEachCharacter(format, [&formatter](std::string_view character) { formatter.take(character); });
    }
    return formatter.finish();
}

}  // namespace

std::string vx_dotNETFormat(std::string_view format, const std::vector<VXFormatArgument>& arguments) {
    return compositeFormat(format, arguments);
}

std::string vx_dotNETFormat(std::string_view format, const std::vector<std::string>& arguments) {
    return compositeFormat(format, arguments);
}
