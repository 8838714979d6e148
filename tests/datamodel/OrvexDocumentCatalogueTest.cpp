// The catalogues of document object types and kinds.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataKind.h>
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataType.h>
#include <OrvexSDKKit/platform/base/Object.h>

namespace {

using Types = VXOrvexDocumentDataType;
using Kinds = VXOrvexDocumentDataKind;

// Turns a group into its names, in group order, so that a failed comparison prints readable text
// instead of pointers.
std::vector<std::string> rawValues(const Types::Group& group) {
    std::vector<std::string> values;
    for (const auto& type : group) values.push_back(type->rawValue());
    return values;
}

// The list macro applies VX_COLLECT to each constant, which checks that the raw value is the
// constant's own spelling and that both ways of reaching it give the same object. A constant added
// to the list is covered without a change here, except for the total below.
TEST(OrvexDocumentDataType, EachConstantIsOneObjectNamedByItsRawValue) {
    std::vector<std::string> names;
#define VX_COLLECT(name)                                         \
    EXPECT_EQ(Types::name()->rawValue(), #name);                 \
    EXPECT_EQ(Types::name(), VXDataType::orvexDocument::name()); \
    names.push_back(#name);
    // Names are collected in list order, so the size, the first and the last entry pin the length
    // and both ends of the list.
    VX_ORVEX_DOCUMENT_DATA_TYPES(VX_COLLECT)
#undef VX_COLLECT
    EXPECT_EQ(names.size(), 32u);
    EXPECT_EQ(names.front(), "base");
    EXPECT_EQ(names.back(), "performanceConnection");
}

TEST(OrvexDocumentDataType, GroupsListTheVeryConstantsInTheirOrder) {
    EXPECT_EQ(rawValues(Types::remoteConnectionTypes()),
              (std::vector<std::string>{"remoteDesktopConnection", "vncConnection", "teamViewerConnection",
                                        "terminalConnection", "webConnection", "fileTransferConnection"}));
    EXPECT_EQ(rawValues(Types::managementConnectionTypes()),
              (std::vector<std::string>{"windowsEventsConnection", "windowsServicesConnection",
                                        "windowsProcessesConnection", "terminalServicesConnection", "vmwareConnection",
                                        "hyperVConnection", "proxmoxConnection", "powerShellConnection"}));
    EXPECT_EQ(rawValues(Types::gatewayTypes()),
              (std::vector<std::string>{"orvexServer", "secureGateway", "remoteDesktopGateway"}));
    EXPECT_EQ(rawValues(Types::taskTypes()), (std::vector<std::string>{"commandTask", "keySequenceTask"}));
    // Compares the constants themselves, not their text: the group must hold the shared object and
    // not a second one with the same name.
    EXPECT_EQ(Types::gatewayTypes()[1], Types::secureGateway());
    // Taking the address twice shows that the group is returned by reference to one list and not
    // built anew per call.
    EXPECT_EQ(&Types::taskTypes(), &Types::taskTypes());
}

// Here members are looked up by name at run time and come back in a std::any. The any_cast throws
// unless the stored type is exactly the one named, so the casts also check the result types.
TEST(OrvexDocumentDataType, ConstantsAndGroupsAnswerThroughDispatch) {
    auto catalogue = platform::create<Types>();
    EXPECT_EQ(std::any_cast<Types::Constant>(catalogue->perform("folder")), Types::folder());
    auto gateways = std::any_cast<Types::Group>(catalogue->perform("gatewayTypes"));
    // An assertion that stops the test, because the lines below index into the group.
    ASSERT_EQ(gateways.size(), 3u);
    EXPECT_EQ(gateways[0], Types::orvexServer());
    EXPECT_EQ(gateways[2], Types::remoteDesktopGateway());
}

// Works like the type test, but compares the complete list, so a missing, added or moved kind
// fails.
TEST(OrvexDocumentDataKind, SevenKindsInTheirOrder) {
    std::vector<std::string> names;
#define VX_COLLECT(name)                                         \
    EXPECT_EQ(Kinds::name()->rawValue(), #name);                 \
    EXPECT_EQ(Kinds::name(), VXDataKind::orvexDocument::name()); \
    names.push_back(#name);
    VX_ORVEX_DOCUMENT_DATA_KINDS(VX_COLLECT)
#undef VX_COLLECT
    EXPECT_EQ(names,
              (std::vector<std::string>{"base", "folder", "credential", "task", "todo", "gateway", "connection"}));
    auto catalogue = platform::create<Kinds>();
    EXPECT_EQ(std::any_cast<Kinds::Constant>(catalogue->perform("gateway")), Kinds::gateway());
}

// Equality and hash follow the raw string across the two classes, so a kind and a type that are
// both called "folder" are equal although they are separate objects. Equal objects must also hash
// alike, or hashed lookups would miss them.
TEST(OrvexDocumentDataKind, AKindAndATypeOfOneNameAreDistinctButEqual) {
    const VXStringWrapper& kind = *Kinds::folder();
    const VXStringWrapper& type = *Types::folder();
    // The casts to void pointers compare addresses, which keeps any equality defined for the
    // wrapper out of this check.
    EXPECT_NE(static_cast<const void*>(&kind), static_cast<const void*>(&type));
    EXPECT_TRUE(kind.isEqual(type));
    EXPECT_EQ(kind.hash(), type.hash());
    EXPECT_FALSE(VXDataType::none()->isEqual(*Types::base()));
}

}  // namespace
