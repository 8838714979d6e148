// Feature-set algebra, and the names and icons a collection answers for
// templates and default settings.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataType.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionBase.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageCollectionFeatureSet.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

using Set = VXPropertyPageCollectionFeatureSet;
using Types = VXDataType::orvexDocument;

// Gives a set by value, whereas the named flags such as Set::notes() are shared pointers and have
// to be dereferenced where a set is wanted.
Set set(std::int64_t rawValue) { return Set(rawValue); }

TEST(VXPropertyPageCollectionFeatureSet, HasFlagIsTrueWhenEveryBitOfTheArgumentIsSet) {
    // 897 is 512 + 256 + 128 + 1, so the notes bit (1) is in it and the windowMode bit (8) is not.
    const Set connection(897);
    EXPECT_TRUE(connection.hasFlag(*Set::notes()));
    EXPECT_FALSE(connection.hasFlag(*Set::windowMode()));
    // 129 is 128 + 1 and both bits are present. 130 is 128 + 2 and the 2 is missing, so a check
    // for just one shared bit would wrongly accept it.
    EXPECT_TRUE(connection.hasFlag(set(129)));
    EXPECT_FALSE(connection.hasFlag(set(130)));
    // An argument of zero has no bit that could be missing, so even the empty set has it.
    EXPECT_TRUE(connection.hasFlag(set(0)));
    EXPECT_TRUE(set(0).hasFlag(set(0)));
}

TEST(VXPropertyPageCollectionFeatureSet, EqualityIsByRawValueAndClass) {
    EXPECT_TRUE(set(5).isEqual(set(5)));
    EXPECT_EQ(set(5).hash(), 5u);
    EXPECT_FALSE(set(5).isEqual(set(4)));
    EXPECT_FALSE(set(5).isEqual(platform::Object()));
    EXPECT_EQ(Set::notes(), Set::notes()) << "the shared flags are made once";
    // An empty list still yields a set object, with raw value 0, not a null pointer.
    EXPECT_EQ(Set::fromFlags({})->rawValue(), 0);
    EXPECT_EQ(Set::fromFlags({Set::notes(), Set::dashboard(), Set::customFields()})->rawValue(), 1 + 64 + 512);
}

TEST(VXPropertyPageCollectionFeatureSet, SetAlgebraYieldsNewSetsAndInPlaceFormsChangeTheReceiver) {
    // a holds bits 4 and 2, b holds bits 2 and 1. They share bit 2 and each has one bit of its
    // own, which gives the four operations four different results.
    const Set a(0b0110), b(0b0011);
    EXPECT_EQ(a.unionWith(b)->rawValue(), 0b0111);
    EXPECT_EQ(a.intersection(b)->rawValue(), 0b0010);
    EXPECT_EQ(a.symmetricDifference(b)->rawValue(), 0b0101);
    EXPECT_EQ(a.subtracting(b)->rawValue(), 0b0100);
    EXPECT_EQ(a.rawValue(), 0b0110) << "the receiver is left alone";
    EXPECT_TRUE(set(2).isSubset(a));
    EXPECT_FALSE(b.isSubset(a));
    EXPECT_TRUE(a.isSuperset(set(4)));
    EXPECT_TRUE(set(8).isDisjoint(a));
    // b is neither a subset of a, because of bit 1, nor disjoint from it, because of bit 2.
    EXPECT_FALSE(b.isDisjoint(a));
    EXPECT_TRUE(set(0).isEmpty());

    // From here on s is changed step by step, so each expectation depends on the lines before it.
    Set s(1);
    // The first part of the result says whether the flag was absent before the call, the second is
    // the member itself. s goes from 1 to 9.
    auto [absent, member] = s.insert(Set::windowMode());
    EXPECT_TRUE(absent);
    EXPECT_EQ(member, Set::windowMode());
    EXPECT_FALSE(s.insert(Set::windowMode()).first);
    EXPECT_EQ(s.rawValue(), 9);
    // 8 | 16 asks for more than s holds: of 9 just the 8 is taken out and returned, which leaves
    // 1.
    auto removed = s.remove(set(8 | 16));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->rawValue(), 8) << "only the bits that were set";
    EXPECT_EQ(s.remove(set(16)), nullptr);
    // update returns the bits that were already there, or null if there were none. Adding 2 to 1
    // gives 3 and null; adding 3 again returns the overlap, 3.
    EXPECT_EQ(s.update(set(2)), nullptr);
    EXPECT_EQ(s.update(set(3))->rawValue(), 3);
    // Toggling bit 1 in 3 clears it, leaving 2.
    s.formSymmetricDifference(set(1));
    EXPECT_EQ(s.rawValue(), 2);
    // 2 with 4 added is 6, masking with 14 keeps 6, and taking away 2 leaves 4.
    s.formUnion(set(4));
    s.formIntersection(set(6 | 8));
    s.subtract(set(2));
    EXPECT_EQ(s.rawValue(), 4);
}

// --- Names and icons ---

struct NameCase {
    std::string label;
    std::shared_ptr<VXDataType> dataType;
    std::optional<bool> isTemplate;  // none: the read fails
    bool isDefaultSetting;
    std::string templateName;
    std::string defaultSettingsName;
    std::string expectedName;
    // Kept apart from the expected name because the two can disagree: a template that is also a
    // default setting takes the default settings name but the template icon.
    bool expectsTemplateIcon;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class CollectionNames : public testing::TestWithParam<NameCase> {};

TEST_P(CollectionNames, AnswerTheSpecialNameThatApplies) {
    const auto& c = GetParam();
    auto container = std::make_shared<testkit::RecordingDataContainer>(c.dataType);
    if (c.isTemplate)
        container->setValue("IsConnectionTemplate", *c.isTemplate);
    else
        container->failReads("IsConnectionTemplate", platform::Error::make("Test", 1, "unreadable"));
    container->setValue("IsDefaultSetting", c.isDefaultSetting);
    // Two separate images, so that comparing pointers tells which one was returned.
    auto icon = std::make_shared<platform::Image>();
    auto templateIcon = std::make_shared<platform::Image>();
    // The collection is made for remote desktop connections in each case, while the container
    // takes its type from the case. The folder cases therefore ask it about a type it was not made
    // for.
    VXConnectionPropertyPageCollection collection("Remote Desktop", icon, {}, Types::remoteDesktopConnection(),
                                                  c.templateName, c.defaultSettingsName, templateIcon);
    EXPECT_EQ(collection.nameFor(container), c.expectedName);
    EXPECT_EQ(collection.iconFor(container), c.expectsTemplateIcon ? templateIcon : icon);
}

const auto rdp = Types::remoteDesktopConnection();
// The default settings name goes before the template name, and an empty special name is passed
// over for the next one. A failed read of the template marker counts as no template. A folder can
// still get the default settings name, but neither the template name nor the template icon.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionNames,
    testing::Values(
        NameCase{"plain connection", rdp, false, false, "Template", "Defaults", "Remote Desktop", false},
        NameCase{"template", rdp, true, false, "Template", "Defaults", "Template", true},
        NameCase{"template without template name", rdp, true, false, "", "Defaults", "Remote Desktop", true},
        NameCase{"template and default setting", rdp, true, true, "Template", "Defaults", "Defaults", true},
        NameCase{"template and default setting without its name", rdp, true, true, "Template", "", "Template", true},
        NameCase{"unreadable template marker", rdp, std::nullopt, false, "Template", "Defaults", "Remote Desktop",
                 false},
        NameCase{"folder marked default setting", Types::folder(), true, true, "Template", "Defaults", "Defaults",
                 false},
        NameCase{"folder marked template", Types::folder(), true, false, "Template", "Defaults", "Remote Desktop",
                 false}),
    [](const auto& info) {
        std::string name;
        // Test names may hold just letters, digits and underscores, so "plain connection" becomes
        // "plain_connection". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char ch : info.param.label) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(VXPropertyPageCollectionBase, HandlesOnlyContainersOfItsDataType) {
    auto rdpContainer = std::make_shared<testkit::RecordingDataContainer>(Types::remoteDesktopConnection());
    auto sameTypeAgain = std::make_shared<testkit::RecordingDataContainer>(
        std::make_shared<VXDataType>(Types::remoteDesktopConnection()->rawValue()));
    auto folder = std::make_shared<testkit::RecordingDataContainer>(Types::folder());
    // Made without a data type, this collection turns down even a container that has one.
    VXPropertyPageCollectionBase untyped("Any", nullptr, {});
    VXPropertyPageCollectionBase typed("RDP", nullptr, {}, Types::remoteDesktopConnection());
    EXPECT_FALSE(untyped.canHandle(rdpContainer));
    EXPECT_TRUE(typed.canHandle(rdpContainer));
    EXPECT_TRUE(typed.canHandle(sameTypeAgain)) << "data types compare by value";
    EXPECT_FALSE(typed.canHandle(folder));
    EXPECT_EQ(typed.featureSet()->rawValue(), 0);
    // Compares the pointers, not the raw values, which are both 0.
    EXPECT_NE(typed.featureSet(), typed.featureSet()) << "a new set on every read";
    // The name is answered for a container the collection cannot handle, too.
    EXPECT_EQ(typed.nameFor(folder), "RDP");
    EXPECT_EQ(typed.templateIcon(), nullptr);
}

TEST(VXConnectionPropertyPageCollection, WantsNotesTasksAndCustomData) {
    VXConnectionPropertyPageCollection collection("C", nullptr, {}, nullptr, "", "", nullptr);
    EXPECT_EQ(collection.featureSet()->rawValue(), 897);
    // Compared through isEqual, since two reads may give two different objects.
    EXPECT_TRUE(collection.featureSet()->isEqual(*collection.featureSet()));
}

}  // namespace
