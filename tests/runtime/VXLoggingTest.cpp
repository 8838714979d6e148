/*
 * Pins down the exact text the loggers produce and the values that text is built from. Level
 * names, level symbols and category descriptions come first. One shared table of expected lines is
 * then run through both the standard output logger and the system log logger, so the two cannot
 * drift apart. Output is collected by capturing a standard stream or through a sink that the
 * fixture installs for the length of a test. The rest covers the logger that writes nothing, the
 * log entry record and the system log's own output on standard error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/platform/system/SystemLog.h>
#include <OrvexSDKKit/runtime/logging/VXLogEntry.h>
#include <OrvexSDKKit/core/VXLogger.h>
#include <OrvexSDKKit/runtime/logging/VXNSLogLogger.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/runtime/logging/VXPrintLogger.h>
#include <OrvexSDKKit/testing/gtest/MockLogger.h>

namespace {

using ::testing::Eq;

TEST(VXLogLevel, RawValuesNamesAndSymbols) {
    struct Case {
        std::int64_t raw;
        VXLogLevel level;
        const char* name;
        // The symbol carries its trailing space, so it can be put straight before the name: "=x= "
        // and "Error" give "=x= Error".
        const char* symbol;
    };
    const Case cases[] = {
        {0, VXLogLevel::activity, "Activity", "=i= "}, {1, VXLogLevel::information, "Information", "=i= "},
        {2, VXLogLevel::warning, "Warning", "=!= "},   {3, VXLogLevel::error, "Error", "=x= "},
        {4, VXLogLevel::debug, "Debug", "=o= "},       {5, VXLogLevel::verbose, "Verbose", "=o= "},
    };
    // The raw value must convert both ways. The symbol cannot, since activity and information
    // share one, and so do debug and verbose.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VXLogLevelFromRawValue(c.raw), c.level);
        EXPECT_EQ(rawValue(c.level), c.raw);
        EXPECT_EQ(VXLogLevelString(c.level), c.name);
        EXPECT_EQ(VXLogLevelSymbol(c.level), c.symbol);
    }
    // The values just outside the range 0 to 5 give no level instead of being clamped to the
    // nearest one.
    EXPECT_EQ(VXLogLevelFromRawValue(-1), std::nullopt);
    EXPECT_EQ(VXLogLevelFromRawValue(6), std::nullopt);
}

TEST(VXLogLevel, AValueOutsideTheSixIsNamedByItsNumber) {
    // A cast can produce a level that no enumerator names. Its number then serves as the name, and
    // a symbol of its own marks it.
    auto stray = static_cast<VXLogLevel>(42);
    EXPECT_EQ(VXLogLevelString(stray), "42");
    EXPECT_EQ(VXLogLevelSymbol(stray), "=?= ");
}

TEST(VXLogCategory, NamedCategoriesHaveTheirValuesAndStayTheSameObject) {
    struct Case {
        const VXLogCategoryPtr& category;
        const char* value;
    };
    // The descriptions are texts in their own right and cannot be derived from the accessor names:
    // connectionManager reads "Connections Manager" and grouppolicy reads "Group Policy".
    const Case cases[] = {
        {VXLogCategory::application(), "Application"},
        {VXLogCategory::process(), "Process"},
        {VXLogCategory::connect(), "Connect"},
        {VXLogCategory::disconnect(), "Disconnect"},
        {VXLogCategory::dashboard(), "Dashboard"},
        {VXLogCategory::overview(), "Overview"},
        {VXLogCategory::file(), "File"},
        {VXLogCategory::edit(), "Edit"},
        {VXLogCategory::import_(), "Import"},
        {VXLogCategory::export_(), "Export"},
        {VXLogCategory::grouppolicy(), "Group Policy"},
        {VXLogCategory::connectionManager(), "Connections Manager"},
        {VXLogCategory::pluginManager(), "Plugin Manager"},
        {VXLogCategory::plugin(), "Plugin"},
        {VXLogCategory::tasksManager(), "Tasks Manager"},
        {VXLogCategory::task(), "Task"},
        {VXLogCategory::store(), "Store"},
        {VXLogCategory::language(), "Language"},
        {VXLogCategory::resource(), "Resource"},
        {VXLogCategory::scripting(), "Scripting"},
        {VXLogCategory::eventHub(), "Event Hub"},
        {VXLogCategory::memory(), "Memory"},
        {VXLogCategory::debug(), "##### DEBUG #####"},
        {VXLogCategory::orvexServer(), "Orvex Server"},
        {VXLogCategory::secureGateway(), "Secure Gateway"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.category->description(), c.value);
    }
    // Compares addresses: repeated calls must return the same object. The next check shows that a
    // separately built category with the same text is still equal by value.
    EXPECT_EQ(VXLogCategory::connect().get(), VXLogCategory::connect().get());
    EXPECT_TRUE(std::make_shared<VXLogCategory>("Connect")->isEqual(*VXLogCategory::connect()));
}

// Every level, with and without symbols, with and without details.
struct LineCase {
    VXLogLevel level;
    bool symbols;
    std::string details;
    std::string line;
};

// The table is built once, on first use, and then shared by both loggers' tests. It holds four
// lines for each of the six levels and one extra, 25 in all.
const std::vector<LineCase>& lineCases() {
    static const std::vector<LineCase> cases = [] {
        std::vector<LineCase> all;
        const std::pair<VXLogLevel, std::string> levels[] = {
            {VXLogLevel::activity, "=i= Activity"}, {VXLogLevel::information, "=i= Information"},
            {VXLogLevel::warning, "=!= Warning"},   {VXLogLevel::error, "=x= Error"},
            {VXLogLevel::debug, "=o= Debug"},       {VXLogLevel::verbose, "=o= Verbose"},
        };
        for (const auto& [level, withSymbol] : levels) {
            // Drops the three symbol characters and the space after them, so "=!= Warning" becomes
            // "Warning".
            std::string plain = withSymbol.substr(4);
            all.push_back({level, true, "", withSymbol + " - Connect - Opened %@ 100%"});
            all.push_back({level, false, "", plain + " - Connect - Opened %@ 100%"});
            // Details begin on a new line after one space. That is why details of a single space,
            // in the extra case below, end the line with two.
            all.push_back({level, true, "port 22", withSymbol + " - Connect - Opened %@ 100% - Details:\n port 22"});
            all.push_back({level, false, "port 22", plain + " - Connect - Opened %@ 100% - Details:\n port 22"});
        }
        // Details of one space count as details.
        all.push_back({VXLogLevel::warning, true, " ", "=!= Warning - Connect - Opened %@ 100% - Details:\n  "});
        return all;
    }();
    return cases;
}

// A message that would mean something to a printf-style formatter.
const char* const message = "Opened %@ 100%";

TEST(VXPrintLogger, WritesExactlyOneLinePerEntryToStandardOutput) {
    for (const auto& c : lineCases()) {
        SCOPED_TRACE(c.line);
        auto logger = std::make_shared<VXPrintLogger>();
        // Checked on a fresh logger before the setter runs, because symbols must be on by default.
        EXPECT_TRUE(logger->useLogLevelSymbols());
        logger->setUseLogLevelSymbols(c.symbols);
        ::testing::internal::CaptureStdout();
        logger->log(message, c.level, std::make_shared<VXLogCategory>("Connect"), c.details);
        // The whole captured text is compared, so a second line or a missing line break would fail
        // as well.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line + "\n");
    }
}

// Redirects the system log into a vector for the length of one test, so that whole entries can be
// compared without reading the real log.
class SystemLogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink receives only a view, so the text is copied into a string that outlives the
        // call.
        platform::setSystemLogSink([this](std::string_view text) { entries.emplace_back(text); });
    }
    // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { platform::setSystemLogSink(nullptr); }
    std::vector<std::string> entries;
};

TEST_F(SystemLogCapture, NSLogLoggerHandsTheSameLinesToTheSystemLog) {
    for (const auto& c : lineCases()) {
        SCOPED_TRACE(c.line);
        // The fixture's vector lives through the whole loop, and without this the entries of
        // earlier cases would still be in it.
        entries.clear();
        auto logger = std::make_shared<VXNSLogLogger>();
        logger->setUseLogLevelSymbols(c.symbols);
        logger->log(message, c.level, VXLogCategory::connect(), c.details);
        // One entry and no line break at its end, unlike the standard output logger, which adds
        // one.
        EXPECT_THAT(entries, ::testing::ElementsAre(c.line));
    }
}

TEST_F(SystemLogCapture, ShortFormSendsEmptyDetailsWhichPrintNoSuffix) {
    VXNSLogLogger logger;
    logger.log("Done", VXLogLevel::information, VXLogCategory::task());
    EXPECT_THAT(entries, ::testing::ElementsAre("=i= Information - Task - Done"));

    testkit::MockLogger host;
    // The short form must reach the logger's main method with an empty string for the details, the
    // value that adds no suffix to the line.
    EXPECT_CALL(host, logWithMessage("Done", VXLogLevel::error, Eq(VXLogCategory::task()), ""));
    host.log("Done", VXLogLevel::error, VXLogCategory::task());
}

TEST(VXNilLogger, SharedIsOneObjectAndLogsNothing) {
    EXPECT_EQ(VXNilLogger::shared(), VXNilLogger::shared());
    ::testing::internal::CaptureStdout();
    VXNilLogger::shared()->log("ignored", VXLogLevel::error, VXLogCategory::memory(), "x");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(VXLogEntry, KeepsAllItsFieldsAndAbsentTextsStayAbsent) {
    static_assert(!std::is_default_constructible_v<VXLogEntry>);
    // Half a second has an exact binary representation, so the comparison below is not disturbed
    // by rounding.
    auto when = platform::Date::fromTimeIntervalSince1970(1700000000.5);
    // The arguments are told apart by position alone. Eight absent texts stand between "c1" and
    // "c10", for the custom fields 2 to 9, so an argument shifted by one place shows up at
    // customField10.
    VXLogEntry entry("E1", when, VXLogLevel::warning, "host", "user", "rdp://srv", std::nullopt, 1234, "O1", "Server",
                     "RDP", "c1", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt, std::nullopt, "c10", "Open", "Opened", std::nullopt, "P1", "Plugin", "1.0", "note");
    EXPECT_EQ(entry.entryID(), "E1");
    EXPECT_EQ(entry.timeStamp(), when);
    EXPECT_EQ(entry.severity(), VXLogLevel::warning);
    EXPECT_EQ(entry.remoteURI(), "rdp://srv");
    EXPECT_EQ(entry.remoteUser(), std::nullopt);
    EXPECT_EQ(entry.duration(), 1234);
    EXPECT_EQ(entry.customField1(), "c1");
    EXPECT_EQ(entry.customField2(), std::nullopt);
    EXPECT_EQ(entry.customField10(), "c10");
    EXPECT_EQ(entry.details(), std::nullopt);
    EXPECT_EQ(entry.userComment(), "note");
}

TEST(SystemLog, WritesOneStampedEntryToStandardError) {
    ::testing::internal::CaptureStderr();
    platform::systemLog("two\nlines %s");
    std::string written = ::testing::internal::GetCapturedStderr();
    // The pattern must match the entire output: a date, a time with three places after the dot,
    // some text, two numbers in brackets and then the message. The message's own line break and
    // its %s come through unchanged, and one line break ends the entry. The raw string's line
    // breaks belong to the pattern, so these lines cannot be indented.
    EXPECT_THAT(written, ::testing::MatchesRegex(R"(....-..-.. ..:..:..\.... .*\[[0-9]+:[0-9]+\] two
lines %s
)"));
}

}  // namespace
