// A plug-in's own test, built against the installed package and its test
// kit only, without any test framework: the plug-in's settings page is
// loaded from an in-memory document object, the user types into its field,
// saving refuses a bad value with an alert that the scripted user answers,
// and a passkey is registered with the software security key. A failed
// check of the kit throws testkit::TestFailure; main reports it.

#include <OrvexSDKKit/OrvexSDKKit.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/ScriptedAnswers.h>
#include <OrvexSDKKit/testing/TestServices.h>
#include <OrvexSDKKit/testing/WindowRobot.h>
#include <OrvexSDKKit/testing/softkey/SoftKey.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace {

void check(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error("check failed: " + what);
}

// The plug-in's page: one field for the gateway's host name, which may not
// hold spaces.
class GatewayPage : public VXPropertyPageViewController {
public:
    GatewayPage() : VXPropertyPageViewController(std::nullopt) {}
    std::string name() const override { return "Gateway"; }
    void loadView() override {
        setView(std::make_shared<platform::View>(platform::Rect{{0, 0}, {400, 300}}));
        auto control = std::make_shared<platform::TextField>(platform::Rect{{20, 250}, {240, 22}});
        control->setIdentifier("gatewayHost");
        view()->addSubview(control);
        host = platform::create<VXPropertyPageStringTextField>();
        host->setView(control);
        host->setPropertyNames({"GatewayHost"});
        host->onValidate([](const VXPropertyPageFieldPtr& field) {
            auto text = std::static_pointer_cast<platform::TextField>(field->view())->stringValue();
            if (text.find(' ') != std::string::npos)
                platform::raise(platform::Error::make("GatewayPlugin", 1, "A host name has no spaces."));
        });
        addField(host);
    }
    std::shared_ptr<VXPropertyPageStringTextField> host;
};

void editsThePageAndAnswersTheValidationAlert() {
    auto page = std::make_shared<GatewayPage>();
    auto collection = std::make_shared<VXPropertyPageCollectionBase>(
        "Gateway", nullptr,
        std::vector<VXPropertyPageCollectionCategoryPtr>{
            platform::create<VXPropertyPageCollectionCategory>("Connection", std::vector<VXPropertyPagePtr>{page})},
        VXDataType::orvexDocument::remoteDesktopConnection());
    auto controller = std::make_shared<VXPropertyPageCollectionHostingViewController>(collection);
    auto window = platform::create<platform::Window>(platform::Rect{{0, 0}, {720, 480}});
    window->setContentViewController(controller);
    window->orderFront();

    auto container = std::make_shared<testkit::RecordingDataContainer>(
        VXDataType::orvexDocument::remoteDesktopConnection());
    container->setValue("GatewayHost", "gw.example.com");
    controller->load(container);
    check(controller->outlineView()->selectRow(1), "the page can be selected");

    testkit::WindowRobot robot(window);
    check(robot.textOf("gatewayHost") == "gw.example.com", "the field shows the stored value");
    check(robot.focus("gatewayHost"), "the field takes the focus");
    robot.type("bad host");
    robot.endEditing();

    testkit::ScriptedAnswers user;
    user.pressInAlert("OK");
    controller->save(container);
    check(user.alerts().size() == 1 && user.alerts()[0].messageText == "A host name has no spaces.",
          "the refusal is shown in an alert");
    check(container->value("GatewayHost") == testkit::DataValue(std::string("gw.example.com")),
          "a refused page is not written");

    robot.focus("gatewayHost");
    robot.type("gw2.example.com");
    robot.endEditing();
    controller->save(container);
    check(container->value("GatewayHost") == testkit::DataValue(std::string("gw2.example.com")), "the page saves");
    check(container->callsOf("setString:forKey:error:").size() == 1, "one write, of the accepted value");
    window->orderOut();
}

using namespace platform::fido;

platform::Task<RegistrationResponse> registerPasskey(std::shared_ptr<KeyClient> client) {
    auto connection = co_await client->openConnection();
    auto session = co_await client->makeSession(connection);
    auto webAuthn = client->makeWebAuthnClient(session, WebAuthnOrigin::parse("https://login.example.com"), {}, {},
                                               [](const std::string& domain) { return domain == "com"; });
    RegistrationOptions options;
    options.challenge = {1, 2, 3, 4};
    options.rp = {"example.com", "Example"};
    options.user = {{9, 9, 9}, "alice", "Alice"};
    options.pubKeyCredParams = {{"public-key", -7}};
    CeremonyAuthorization authorization{[]() -> platform::Task<PINAnswer> { co_return PINAnswer::cancel(); },
                                        UserVerificationPolicy::preferred};
    auto stream = webAuthn->makeCredential(std::move(options), std::move(authorization));
    std::optional<RegistrationResponse> response;
    while (auto status = co_await stream.next())
        if (auto* finished = std::get_if<CeremonyStatus<RegistrationResponse>::Finished>(&status->value))
            response = finished->result;
    co_await connection->close(nullptr);
    if (!response) throw std::runtime_error("the ceremony ended without a response");
    co_return *response;
}

void registersAPasskeyWithTheSoftwareKey() {
    auto key = std::make_shared<softkey::SoftKey>();
    key->setTouch(softkey::Touch::immediately());
    auto client = std::make_shared<HidrawKeyClient>(std::make_shared<softkey::SoftKeyDevices>(key));
    auto handle = platform::spawn(registerPasskey(client));
    // The key answers on a thread of its own: the loop runs on the real
    // clock, the bound only stops a hang.
    check(platform::RunLoop::main().runUntil([&] { return handle.isFinished(); }, 20), "the ceremony ends");
    auto response = handle.result();
    check(key->credentials().size() == 1, "the key holds the new credential");
    check(response.credentialId == key->credentials().front().id, "the response names it");
}

}  // namespace

int main() {
    // Text measures the same everywhere, so layouts do too.
    platform::TextMeasurer::setCurrent(std::make_shared<platform::FixedMetricsTextMeasurer>());
    // The 18 host services, none of which this plug-in needs to write.
    testkit::TestServices::published();
    try {
        editsThePageAndAnswersTheValidationAlert();
        std::puts("property page: loaded, edited, refused with an alert, saved");
        registersAPasskeyWithTheSoftwareKey();
        std::puts("passkey: registered with the software key");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "plug-in test failed: %s\n", failure.what());
        return 1;
    }
    return 0;
}
