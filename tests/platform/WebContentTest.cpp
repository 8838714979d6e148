#include <gtest/gtest.h>

#include <thread>

#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/web/UserContentController.h>
#include <OrvexSDKKit/platform/web/WebView.h>

#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using namespace platform;

struct RecordingHandler : ScriptMessageHandler {
    std::vector<std::string> names;
    std::function<void(UserContentController&)> onMessage;
    void userContentControllerDidReceiveScriptMessage(UserContentController& controller,
                                                      const ScriptMessage& message) override {
        names.push_back(message.name);
        if (onMessage) onMessage(controller);
    }
};

TEST(UserContentController, MessagesReachTheHandlerOfTheirNameOnly) {
    UserContentController controller;
    auto handler = std::make_shared<RecordingHandler>();
    controller.addScriptMessageHandler(handler, "a");
    EXPECT_TRUE(controller.deliver({"a", PropertyListValue("x"), {}, {}}));
    EXPECT_FALSE(controller.deliver({"b", PropertyListValue("x"), {}, {}}));
    controller.removeScriptMessageHandler("a");
    EXPECT_FALSE(controller.deliver({"a", PropertyListValue("x"), {}, {}}));
    EXPECT_EQ(handler->names, std::vector<std::string>{"a"});
}

// An engine's bridge copies the scripts and handlers when told; it is told
// after each change it must copy, with the change already made, and not
// for a removal that removed nothing.
TEST(UserContentController, TellsOfEachChangeAfterItIsMade) {
    UserContentController controller;
    std::vector<std::string> seen;
    controller.setContentDidChangeHandler([&] {
        seen.push_back(std::to_string(controller.userScripts().size()) + "/" +
                       std::to_string(controller.scriptMessageHandlerNames().size()));
    });
    controller.addUserScript({"1;"});
    controller.addScriptMessageHandler(std::make_shared<RecordingHandler>(), "a");
    controller.removeScriptMessageHandler("b");
    controller.removeScriptMessageHandler("a");
    controller.addScriptMessageHandler(std::make_shared<RecordingHandler>(), "c");
    controller.removeAllScriptMessageHandlers();
    controller.removeAllUserScripts();
    EXPECT_EQ(seen, (std::vector<std::string>{"1/0", "1/1", "1/0", "1/1", "1/0", "0/0"}));
    controller.setContentDidChangeHandler({});
    controller.addUserScript({"2;"});
    EXPECT_EQ(seen.size(), 6u);
}

TEST(UserContentController, AHandlerMayRemoveItselfWhileItHandlesAMessage) {
    UserContentController controller;
    auto handler = std::make_shared<RecordingHandler>();
    std::weak_ptr<RecordingHandler> weak = handler;
    handler->onMessage = [](UserContentController& c) { c.removeAllScriptMessageHandlers(); };
    controller.addScriptMessageHandler(std::move(handler), "a");
    EXPECT_TRUE(controller.deliver({"a", std::nullopt, {}, {}}));
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(controller.scriptMessageHandlerNames().empty());
}

TEST(UserContentControllerDeathTest, ASecondHandlerUnderOneNameStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            UserContentController controller;
            controller.addScriptMessageHandler(std::make_shared<RecordingHandler>(), "a");
            controller.addScriptMessageHandler(std::make_shared<RecordingHandler>(), "a");
        },
        "Attempt to add script message handler with name 'a' when one already exists.");
}

TEST(UserContentController, KeepsEveryUserScriptAdded) {
    UserContentController controller;
    controller.addUserScript({"one()", UserScriptInjectionTime::atDocumentStart, true});
    controller.addUserScript({"one()", UserScriptInjectionTime::atDocumentEnd, false});
    ASSERT_EQ(controller.userScripts().size(), 2u);
    EXPECT_EQ(controller.userScripts()[1].injectionTime, UserScriptInjectionTime::atDocumentEnd);
    controller.removeAllUserScripts();
    EXPECT_TRUE(controller.userScripts().empty());
}

TEST(WebView, AnEvaluationCompletesOnALaterPassOfTheMainLoop) {
    auto view = std::make_shared<WebView>();
    int calls = 0;
    std::optional<PropertyListValue> result;
    view->setEvaluationHandler([](const std::string& script, WebView::EvaluationCompletion done) {
        // An engine that answers at once, and one that answers from its own thread.
        if (script == "now") {
            done(PropertyListValue("at once"), nullptr);
        } else {
            std::thread([done] { done(PropertyListValue("later"), nullptr); }).join();
        }
    });
    view->evaluateJavaScript("now", [&](std::optional<PropertyListValue> value, ErrorPtr error) {
        ++calls;
        result = value;
        EXPECT_EQ(error, nullptr);
        EXPECT_TRUE(RunLoop::isMainThread());
    });
    EXPECT_EQ(calls, 0);
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(*result->string(), "at once");
    view->evaluateJavaScript("thread", [&](std::optional<PropertyListValue> value, ErrorPtr) {
        ++calls;
        result = value;
    });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(*result->string(), "later");
    EXPECT_EQ(view->evaluatedScripts(), (std::vector<std::string>{"now", "thread"}));
}

TEST(WebView, WithoutAnEngineAnEvaluationCompletesWithNoValue) {
    auto view = std::make_shared<WebView>();
    bool done = false;
    view->evaluateJavaScript("f()", [&](std::optional<PropertyListValue> value, ErrorPtr error) {
        done = true;
        EXPECT_FALSE(value);
        EXPECT_EQ(error, nullptr);
    });
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(done);
}

struct BodyCase {
    std::string label;
    std::optional<PropertyListValue> body;
    std::string description;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.label; }

class ScriptMessageBodyDescription : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ScriptMessageBodyDescription, ReadsAsALogShowsIt) {
    EXPECT_EQ(describeScriptMessageBody(GetParam().body), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ScriptMessageBodyDescription,
    ::testing::Values(
        BodyCase{"text", PropertyListValue("hello \"page\""), "hello \"page\""},
        BodyCase{"none", std::nullopt, "<null>"},
        BodyCase{"integer", PropertyListValue(Number(std::int64_t{42})), "42"},
        BodyCase{"real", PropertyListValue(Number(2.5)), "2.5"},
        BodyCase{"array", PropertyListValue(PropertyListValue::Array{"a", Number(std::int64_t{1})}), "(\"a\", 1)"},
        BodyCase{"object", PropertyListValue(PropertyListValue::Dictionary{{"k", "v"}, {"n", Number(1.5)}}),
                 "{k = \"v\"; n = 1.5}"}),
    testkit::NamedBy<&BodyCase::label>());

}  // namespace
