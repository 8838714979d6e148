/*
 * Tests the facade from the outside: the choice of the service name, the queue that runs one
 * ceremony at a time, and whole registrations and authentications. The queue tests replace the
 * real ceremony with operations that stop at a gate, so a test decides when each one ends and can
 * see which has started. The full tests go through the fake key and check that the window and the
 * transport exist during a ceremony and are gone after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeFixture.h"
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using namespace passkeystest;
using platform::fido::AuthenticationOptions;
using platform::fido::AuthenticationResponse;
using platform::fido::RegistrationOptions;
using platform::fido::RegistrationResponse;
using platform::fido::WebAuthnOrigin;
using PanelKind = FidoUI::PanelModel::PanelKind;

const WebAuthnOrigin kOrigin{"https://example.com", "example.com"};

struct BlankCase {
    std::string label;
    // Candidates in order of preference; nullopt stands for a name that is absent.
    std::vector<std::optional<std::string>> texts;
    std::string chosen;
};

void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.label; }

class FirstNonBlank : public ::testing::TestWithParam<BlankCase> {};

TEST_P(FirstNonBlank, ChoosesTheFirstTextWithMoreThanSpacesAndTabs) {
    EXPECT_EQ(FidoUI::firstNonBlank(GetParam().texts), GetParam().chosen);
}

// Blank covers more than spaces and tabs: the no-break space U+00A0 and the ideographic space
// U+3000 count too, while line breaks do not. The chosen text is trimmed at its ends only, so "  a
// b  " gives "a  b". When no candidate qualifies, or the list is empty, the result is an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Names, FirstNonBlank,
    ::testing::Values(BlankCase{"host", {"example.com", "Example", "example.org"}, "example.com"},
                      BlankCase{"blank_host", {"  \t ", "Example", "id"}, "Example"},
                      BlankCase{"absent_host_blank_name", {std::nullopt, "\u00a0\u3000", "rp.example"}, "rp.example"},
                      BlankCase{"trimmed", {" \u00a0Caf\u00e9 \t"}, "Caf\u00e9"},
                      BlankCase{"line_breaks_are_not_blank", {"\n\n"}, "\n\n"},
                      BlankCase{"inner_spaces_kept", {"  a  b  "}, "a  b"},
                      BlankCase{"none", {std::nullopt, " ", std::nullopt}, ""}, BlankCase{"empty_list", {}, ""}),
    testkit::NamedBy<&BlankCase::label>());

// runCeremony with operations the test ends by hand.
class FidoUIQueue : public FacadeFixture {
protected:
    // The test's handle on one operation. started is set as soon as the operation's body runs, and
    // open holds a continuation only while the operation waits at the gate.
    struct Gate {
        std::optional<platform::Continuation<void>> open;
        bool started = false;
    };
    std::vector<std::shared_ptr<Gate>> gates;

    // An operation that starts, then waits until its gate opens; it fails
    // with `failure` when one is given.
    std::function<platform::Task<RegistrationResponse>()> gated(std::uint8_t id,
                                                                std::optional<FidoUI::Error> failure = std::nullopt) {
        // The gate is shared between the test and the operation, and its index in gates is the
        // order of the gated() calls, not the order in which operations run.
        auto gate = std::make_shared<Gate>();
        gates.push_back(gate);
        // The coroutine reads gate, id and failure from the closure, not from copies of its own,
        // so the function object must stay alive until the task has ended.
        return [gate, id, failure]() -> platform::Task<RegistrationResponse> {
            gate->started = true;
            auto wait = [gate](platform::Continuation<void> open) { gate->open.emplace(std::move(open)); };
            co_await platform::withCheckedContinuation<void>(wait);
            if (failure) throw *failure;
            co_return RegistrationResponse{{id}};
        };
    }
    void open(std::size_t gate) {
        // The operation must have started and be waiting, since an empty optional is dereferenced
        // otherwise. The continuation is moved out and the slot emptied before resuming, so it
        // can't be resumed twice.
        auto continuation = std::move(*gates.at(gate)->open);
        gates.at(gate)->open.reset();
        continuation.resume();
        // Lets the resumed operation end and the next one in the queue start, so the caller can
        // check both right away.
        time.run();
    }
};

TEST_F(FidoUIQueue, CeremoniesRunOneAfterTheOtherInCallOrderEachWithItsOwnOutcome) {
    auto first = time.start(facade->runCeremony<RegistrationResponse>(gated(1, FidoUI::Error::cancelled())));
    auto second = time.start(facade->runCeremony<RegistrationResponse>(gated(2)));
    auto third = time.start(facade->runCeremony<RegistrationResponse>(gated(3)));
    // All three calls are already made, yet only the first operation has begun; the others wait
    // for their turn.
    EXPECT_TRUE(gates[0]->started);
    EXPECT_FALSE(gates[1]->started);
    open(0);
    // A failed ceremony does not hold up the next one.
    ASSERT_TRUE(first.isFinished());
    EXPECT_THROW(first.result(), FidoUI::Error);
    EXPECT_TRUE(gates[1]->started);
    EXPECT_FALSE(gates[2]->started);
    open(1);
    EXPECT_EQ(second.result().credentialId, (std::vector<std::uint8_t>{2}));
    open(2);
    EXPECT_EQ(third.result().credentialId, (std::vector<std::uint8_t>{3}));
}

TEST_F(FidoUIQueue, ACancelledCallerStillWaitsForItsCeremonyToEnd) {
    auto caller = time.start(facade->runCeremony<RegistrationResponse>(gated(1)));
    // The gated operation takes no notice of cancellation. The caller stays unfinished until the
    // gate opens and then still receives the result, so a running ceremony is not abandoned
    // halfway.
    caller.cancel();
    time.run();
    EXPECT_FALSE(caller.isFinished());
    open(0);
    EXPECT_EQ(caller.result().credentialId, (std::vector<std::uint8_t>{1}));
}

TEST_F(FidoUIQueue, ACallerThatGaveUpBeforeItsTurnCameHasNoCeremony) {
    auto running = time.start(facade->runCeremony<RegistrationResponse>(gated(1)));
    auto superseded = time.start(facade->runCeremony<RegistrationResponse>(gated(2)));
    auto newest = time.start(facade->runCeremony<RegistrationResponse>(gated(3)));
    // Cancelled while still queued behind the first ceremony, which is the difference from the
    // test above.
    superseded.cancel();
    time.run();
    open(0);
    ASSERT_TRUE(superseded.isFinished());
    // Its operation is never run, and its place in the queue goes straight to the third call.
    EXPECT_FALSE(gates[1]->started);
    // Yields true only for a cancellation error. A result without an error gives false instead of
    // passing unnoticed.
    auto failure = [&] {
        try {
            superseded.result();
        } catch (const FidoUI::Error& error) {
            return error.isCancelled();
        }
        return false;
    }();
    EXPECT_TRUE(failure);
    EXPECT_TRUE(gates[2]->started);
    open(2);
    EXPECT_EQ(newest.result().credentialId, (std::vector<std::uint8_t>{3}));
    EXPECT_TRUE(running.isFinished());
}

TEST_F(FidoUIQueue, CancelOnAFreshFacadeChangesNothing) {
    time.finish(facade->cancel());
    EXPECT_FALSE(model().isPresented.get());
    EXPECT_EQ(kind(), PanelKind::processing);
    // Without a ceremony there is no transport to shut down, so cancel must cope with a null one.
    EXPECT_EQ(facade->activeTransport(), nullptr);
}

TEST_F(FacadeFixture, ARegistrationShowsTheWindowForItsCeremonyOnItsOwnTransport) {
    plugInKey();
    RegistrationOptions options;
    options.rp = {std::string("example.com"), "Example"};
    // The host name is a single space, which makes it blank and sends the choice of the service
    // name on to the next candidate.
    auto registering = time.start(facade->register_(options, kOrigin, std::string(" ")));
    time.advance(0.1);
    ASSERT_EQ(transportOrigins.size(), 1u);
    EXPECT_EQ(transportOrigins[0], kOrigin);
    EXPECT_NE(facade->activeTransport(), nullptr);
    EXPECT_NE(facade->alertWindow()->panel(), nullptr);
    // The blank host gives way to the relying party's name.
    EXPECT_EQ(model().serviceName.get(), "Example");
    ASSERT_EQ(keys->clients().size(), 1u);
    EXPECT_EQ(client().origin, kOrigin);
    finishRegistration({5, 6});
    // The result is read after the success panel has been dismissed; the key's answer alone does
    // not close the window.
    acknowledgeSuccess();
    EXPECT_EQ(registering.result().credentialId, (std::vector<std::uint8_t>{5, 6}));
    EXPECT_EQ(facade->alertWindow()->panel(), nullptr);
    EXPECT_EQ(facade->activeTransport(), nullptr);
}

TEST_F(FacadeFixture, CancellingTheCallerDuringTheKeyWaitEndsTheCeremonyAndClosesTheWindow) {
    auto authenticating = time.start(
        facade->authenticate(AuthenticationOptions{{1}, std::string("rp.example")}, kOrigin, std::nullopt));
    // No key is plugged in, and one second is more than the delay, so the waiting panel is up when
    // the caller cancels.
    time.advance(1.0);
    EXPECT_EQ(kind(), PanelKind::waitingForKey);
    EXPECT_EQ(model().serviceName.get(), "rp.example");
    authenticating.cancel();
    time.run();
    ASSERT_TRUE(authenticating.isFinished());
    EXPECT_THROW(authenticating.result(), FidoUI::Error);
    EXPECT_EQ(facade->alertWindow()->panel(), nullptr);
    EXPECT_EQ(facade->activeTransport(), nullptr);
    EXPECT_FALSE(model().isPresented.get());
    // A new ceremony can start at once.
    plugInKey();
    // These options name no relying party and there is no host, so the service name must become
    // empty again. The "rp.example" of the cancelled ceremony must not linger.
    auto next = time.start(facade->authenticate(AuthenticationOptions{{2}}, kOrigin, std::nullopt));
    time.advance(0.1);
    ASSERT_FALSE(keys->clients().empty());
    EXPECT_EQ(model().serviceName.get(), "");
    finishAuthentication({AuthenticationResponse{{9}, std::nullopt}});
    acknowledgeSuccess();
    EXPECT_EQ(next.result().credentialId, (std::vector<std::uint8_t>{9}));
}

}  // namespace
