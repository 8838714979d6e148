/*
 * Builds the picker settings with every combination of the four flags and checks that each getter
 * answers its own constructor argument, with the service types and hosts unchanged.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <OrvexSDKKit/discovery/VXBonjourServiceTypes.h>
#include <OrvexSDKKit/discovery/VXComputerPickerSettings.h>

namespace {

static_assert(!std::is_default_constructible_v<VXComputerPickerSettings>);

// Each flag is read back on its own, so two swapped fields cannot pass.
TEST(ComputerPickerSettings, ReadsBackExactlyWhatWasGiven) {
    for (int bits = 0; bits < 16; ++bits) {
        // The lowest bit is the first flag: 5 gives true, false, true, false. Over the 16 rounds
        // any two flags differ at least once, which exposes a swap.
        const bool flags[4] = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        VXComputerPickerSettings settings(flags[0], flags[1], flags[2], flags[3],
                                          {VXBonjourServiceTypes::ssh, VXBonjourServiceTypes::rfb},
                                          "a;b<Port>22</Port>");
        EXPECT_EQ(settings.bonjourIsEnabled(), flags[0]);
        EXPECT_EQ(settings.customEntryIsEnabled(), flags[1]);
        EXPECT_EQ(settings.canAddMultiple(), flags[2]);
        EXPECT_EQ(settings.supportsMultipleDestinationHosts(), flags[3]);
        EXPECT_EQ(settings.serviceTypes(), (std::vector<std::string>{"_ssh._tcp.", "_rfb._tcp."}));
        EXPECT_EQ(settings.hosts(), "a;b<Port>22</Port>");
    }
}

}  // namespace
