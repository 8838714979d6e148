/*
 * Checks the identifier classes that wrap a string: data types, data kinds and data context types.
 * Equality goes by the text and ignores which of these classes holds it, and the hash follows the
 * same rule, so a freshly made value finds the table entry stored under another object. Each class
 * also has one shared empty constant that is created on first use.
 */
#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include <OrvexSDKKit/datamodel/VXDataContextType.h>
#include <OrvexSDKKit/datamodel/VXDataKind.h>
#include <OrvexSDKKit/datamodel/VXDataType.h>

namespace {

// A platform object that is not an identifier.
class Other : public platform::Object {};

// Checked at compile time: a default constructor on any of these classes breaks the build and not
// just a test run.
TEST(VXStringWrapper, RefusesThePlainInitializer) {
    static_assert(!std::is_default_constructible_v<VXStringWrapper>);
    static_assert(!std::is_default_constructible_v<VXDataType>);
    static_assert(!std::is_default_constructible_v<VXDataKind>);
    static_assert(!std::is_default_constructible_v<VXDataContextType>);
}

TEST(VXStringWrapper, EmptyDataTypeEqualsNoneAndDescribesAsEmpty) {
    auto empty = std::make_shared<VXDataType>("");
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(empty->description(), "");
    EXPECT_TRUE(empty->isEqual(*VXDataType::none()));
    // Nothing is trimmed, so a single space is a value.
    EXPECT_FALSE(std::make_shared<VXDataType>(" ")->isEmpty());
}

TEST(VXStringWrapper, NoneIsOneObjectPerClassAndTheThreeCompareEqual) {
    EXPECT_EQ(VXDataType::none(), VXDataType::none());
    // The constants have different pointer types, so they are compared as plain addresses.
    EXPECT_NE(static_cast<const void*>(VXDataType::none().get()), static_cast<const void*>(VXDataKind::none().get()));
    EXPECT_NE(static_cast<const void*>(VXDataKind::none().get()),
              static_cast<const void*>(VXDataContextType::none().get()));
    EXPECT_TRUE(VXDataType::none()->isEqual(*VXDataKind::none()));
    EXPECT_TRUE(VXDataKind::none()->isEqual(*VXDataContextType::none()));
}

TEST(VXStringWrapper, NoneIsCreatedOnceUnderConcurrentFirstUse) {
    // Sized in advance, so the references taken below stay valid. Each thread writes only its own
    // slot, and the slots are read after all threads have joined, so no lock is needed.
    std::vector<const VXDataContextType*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = VXDataContextType::none().get(); });
    for (auto& thread : threads) thread.join();
    for (auto* pointer : seen) EXPECT_EQ(pointer, seen.front());
}

TEST(VXStringWrapper, EqualityAcrossClassesAndWithStrings) {
    auto kind = std::make_shared<VXDataKind>("folder");
    auto type = std::make_shared<VXDataType>("folder");
    EXPECT_TRUE(kind->isEqual(*type));
    EXPECT_TRUE(type->isEqual(*kind));
    EXPECT_TRUE(kind->isEqual("folder"));
    EXPECT_TRUE(*kind == *type);
    EXPECT_TRUE(*kind == "folder");
    EXPECT_TRUE("folder" == *kind);
    EXPECT_EQ(kind->hash(), type->hash());
    // Hashing the bare text must give the same number, or a table could not be searched by string.
    EXPECT_EQ(kind->hash(), VXStringWrapper::hashOf("folder"));
}

TEST(VXStringWrapper, SameObjectIsEqualEvenWithoutAValue) {
    auto empty = std::make_shared<VXDataKind>("");
    EXPECT_TRUE(empty->isEqual(*empty));
}

TEST(VXStringWrapper, NotEqualToNothingOtherObjectsOrOtherSpellings) {
    auto type = std::make_shared<VXDataType>("Folder");
    // A null pointer is an allowed argument and compares as unequal.
    EXPECT_FALSE(type->isEqual(std::shared_ptr<const platform::Object>()));
    EXPECT_FALSE(type->isEqual(Other()));
    EXPECT_FALSE(type->isEqual("folder"));
    EXPECT_FALSE(type->isEqual("Folder "));
    EXPECT_FALSE(type->isEqual(*std::make_shared<VXDataKind>("folder")));
}

TEST(VXStringWrapper, CanonicallyEquivalentSpellingsAreEqualAndHashAlike) {
    // "é" precomposed and as "e" with a combining acute accent.
    auto precomposed = std::make_shared<VXDataType>("caf\u00e9");
    auto decomposed = std::make_shared<VXDataType>("cafe\u0301");
    EXPECT_TRUE(precomposed->isEqual(*decomposed));
    EXPECT_TRUE(precomposed->isEqual("cafe\u0301"));
    // Equal values must hash alike. The two spellings differ in their bytes, so the hash cannot be
    // taken from the raw bytes as they stand.
    EXPECT_EQ(precomposed->hash(), decomposed->hash());
    EXPECT_EQ(precomposed->hash(), VXStringWrapper::hashOf("cafe\u0301"));
    // The raw value stays as it was given.
    EXPECT_EQ(decomposed->rawValue(), "cafe\u0301");
}

TEST(VXStringWrapper, FreshValuesFindTheEntryOfAConstantInHashedTables) {
    std::unordered_map<VXStringWrapperPtr, int, VXStringWrapperHash, VXStringWrapperEqual> table;
    table[std::make_shared<VXDataType>("webConnection")] = 20;
    EXPECT_EQ(table.count(std::make_shared<VXDataType>("webConnection")), 1u);
    EXPECT_EQ(table.count(std::make_shared<VXDataKind>("webConnection")), 1u);
    // Searches with a plain string view and builds no wrapper object for it.
    EXPECT_EQ(table.find(std::string_view("webConnection"))->second, 20);
    EXPECT_EQ(table.count(std::make_shared<VXDataType>("WebConnection")), 0u);
    // A null key can be hashed and compared without a failure; it is absent until the next line
    // stores one.
    EXPECT_EQ(table.count(VXStringWrapperPtr()), 0u);
    table[VXStringWrapperPtr()] = 0;
    EXPECT_EQ(table.count(VXStringWrapperPtr()), 1u);
}

TEST(VXStringWrapper, ASubclassCreatedFromAStringIsOfThatSubclass) {
    // Held through a base pointer, so the class name below has to come from the object's dynamic
    // type.
    std::shared_ptr<VXStringWrapper> created = std::make_shared<VXDataContextType>("temporary");
    EXPECT_NE(dynamic_cast<VXDataContextType*>(created.get()), nullptr);
    EXPECT_EQ(created->className(), "VXDataContextType");
}

}  // namespace
