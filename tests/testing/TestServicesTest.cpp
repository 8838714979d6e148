// The kit's services: neutral answers, every call recorded, any service
// replaced on its own, and a published registry that follows.

#include <gtest/gtest.h>

#include <memory>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/testing/TestServices.h>

namespace {

using testkit::ServiceCall;
using testkit::TestServices;

// A host's encryption and telemetry in one object.
struct ShoutingHost : VXSDKEncryptionService, VXSDKTelemetryService {
    // The exclamation mark tells this host from the kit's own service, which returns the text
    // unchanged.
    std::string encryptString(const std::string& text) override { return text + "!"; }
    std::string decryptString(const std::string& text, platform::ErrorPtr*) override { return text; }
    // The three overloads record the name alone, so events grows by one per call whichever
    // overload is used.
    void trackEvent(const std::string& name) override { events.push_back(name); }
    void trackEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        events.push_back(name);
    }
    void trackEvent(const std::string& name, const std::string&) override { events.push_back(name); }
    std::vector<std::string> events;
};

TEST(TestServices, AnswerNeutrallyAndRecordEveryCall) {
    TestServices services;
    auto registry = services.registry();
    EXPECT_EQ(registry->loggingService()->logger(), VXNilLogger::shared());
    EXPECT_EQ(registry->encryptionService()->encryptString("secret"), "secret");
    EXPECT_FALSE(registry->settingsService()->isFuzzySearchEnabled());
    // The two calls differ in the third argument alone. "server" and "Server" differ in case, so
    // that flag decides whether case is ignored.
    EXPECT_TRUE(registry->textService()->text("Office Server", "server", true, false));
    EXPECT_FALSE(registry->textService()->text("Office Server", "server", false, false));
    auto icon = registry->imageService()->iconNamed("gear", false, true, 32);
    // The icon is dereferenced next, so a null one has to end the test here.
    ASSERT_TRUE(icon) << "code that needs an image gets one";
    EXPECT_EQ(icon->size(), (platform::Size{32, 32}));
    registry->telemetryService()->trackEvent("Opened", std::map<std::string, std::string>{{"page", "General"}});

    // Calls to different services share one list in the order they were made, so moving a call
    // above means moving its entry here. Arguments are kept as text: a flag as "true", a map as
    // "{page=General}".
    EXPECT_EQ(services.calls(), (std::vector<ServiceCall>{
                                    {"logging", "logger", {}},
                                    {"encryption", "encryptString", {"secret"}},
                                    {"settings", "isFuzzySearchEnabled", {}},
                                    {"text", "text", {"Office Server", "server", "true", "false"}},
                                    {"text", "text", {"Office Server", "server", "false", "false"}},
                                    {"image", "iconNamed", {"gear", "false", "true", "32"}},
                                    {"telemetry", "trackEvent", {"Opened", "{page=General}"}},
                                }));
    // Selects by method name, without naming the service.
    EXPECT_EQ(services.callsOf("trackEvent").size(), 1u);
}

TEST(TestServices, NeverRecordSecrets) {
    TestServices services;
    // The answers are ignored; what counts is the trace these calls leave in the record.
    services.registry()->securityAnalysisService()->strengthOfPassword("hunter22");
    services.registry()->privateKeyService()->privateKeyInformationWithKeyContent(
        platform::Data(std::vector<std::uint8_t>{1, 2, 3}), "pass");
    // Searches inside each argument rather than comparing it whole, so a placeholder such as
    // "password" would fail too, because it contains "pass".
    for (const auto& call : services.calls())
        for (const auto& argument : call.arguments) {
            EXPECT_EQ(argument.find("hunter22"), std::string::npos) << call;
            EXPECT_EQ(argument.find("pass"), std::string::npos) << call;
        }
}

TEST(TestServices, OneServiceTakesEveryPlaceItImplementsAndTheOthersStay) {
    TestServices services;
    auto host = std::make_shared<ShoutingHost>();
    // Passed as its own type, the host replaces both services it implements.
    services.use(host);
    auto registry = services.registry();
    EXPECT_EQ(registry->encryptionService()->encryptString("a"), "a!");
    registry->telemetryService()->trackEvent("Saved");
    EXPECT_EQ(host->events, std::vector<std::string>{"Saved"});
    registry->settingsService()->isFuzzySearchEnabled();
    EXPECT_EQ(services.calls(), (std::vector<ServiceCall>{{"settings", "isFuzzySearchEnabled", {}}}))
        << "calls passed on are the replacement's";

    // The registry fetched earlier is used again below, so reset has to act on it in place.
    services.reset();
    EXPECT_EQ(registry->encryptionService()->encryptString("a"), "a");
    EXPECT_EQ(host->events.size(), 1u);
}

TEST(TestServices, APublishedRegistryFollowsTheServicesInPlace) {
    // This instance is shared by the whole process, so a replacement would leak into later tests
    // without the reset at the end.
    auto& services = TestServices::published();
    EXPECT_EQ(VXSDKServices::shared(), services.registry());
    EXPECT_EQ(&TestServices::published(), &services) << "published once per process";
    auto host = std::make_shared<ShoutingHost>();
    // The cast limits the replacement to encryption. Passing host itself would take over telemetry
    // too, as in the test above.
    services.use(std::static_pointer_cast<VXSDKEncryptionService>(host));
    EXPECT_EQ(VXSDKServices::shared()->encryptionService()->encryptString("b"), "b!");
    VXSDKServices::shared()->telemetryService()->trackEvent("Shown");
    EXPECT_TRUE(host->events.empty()) << "only the interface named was replaced";
    services.reset();
    // The "Shown" event went to the kit's own telemetry service, so this also shows that reset
    // empties the record.
    EXPECT_TRUE(services.calls().empty());
}

}  // namespace
