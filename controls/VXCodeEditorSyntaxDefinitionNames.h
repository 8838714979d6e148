/*
 * Gives the editor's language names as compile-time C strings, readable without creating an
 * object.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/base/Object.h>

// The syntax definition names that the host's code editor understands.
class ORVEXSDKKIT_EXPORT VXCodeEditorSyntaxDefinitionNames : public platform::Object {
public:
    // Each value is passed on as text, so its spelling and capitals matter, as in "JavaScript" or
    // "AppleScript"; the constant's own name can change freely.
    static constexpr const char* shell = "Shell";
    static constexpr const char* javaScript = "JavaScript";
    static constexpr const char* python = "Python";
    static constexpr const char* perl = "Perl";
    static constexpr const char* php = "PHP";
    static constexpr const char* ruby = "Ruby";
    static constexpr const char* appleScript = "AppleScript";
    static constexpr const char* swift = "Swift";
    static constexpr const char* sql = "SQL";
    static constexpr const char* powerShell = "PowerShell";
};
