/*
 * Tests the path from a C++ wrapper member to a value in a .NET host object, with in-memory fakes
 * as the host. A wrapper is first bound to an object; a read then looks up a property by name on
 * the object's type, calls its getter with that object and converts the result's value. The lower
 * steps are tested on their own first, where a failure raises an error, and the wrapper tests then
 * show the same failures reading as none or an empty value. Fakes are shared by pointer, so a test
 * can change one after binding.
 */
#include <gtest/gtest.h>

#include <functional>

#include <OrvexSDKKit/core/VXGenericError.h>
#include <OrvexSDKKit/platform/values/Null.h>
#include <OrvexSDKKit/platform/values/Number.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETNullObject.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETObjectProtocol.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETPropertyProtocol.h>
#include <OrvexSDKKit/runtime/dotnet/VXDotNETTypeProtocol.h>
#include <OrvexSDKKit/runtime/dotnet/VXWrappedDotNETProperty.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using ObjectPtr = std::shared_ptr<VXDotNETObjectProtocol>;

// A host object whose value and type the test sets.
class FakeObject : public VXDotNETObjectProtocol {
public:
    // With no arguments the value is an empty std::any, which platformValue() treats as a failure,
    // not as null.
    explicit FakeObject(std::any value = {}, std::shared_ptr<VXDotNETTypeProtocol> type = nullptr)
        : value_(std::move(value)), type_(std::move(type)) {}

    std::shared_ptr<VXDotNETTypeProtocol> type() override { return type_; }
    std::any platformValueWithError(platform::ErrorPtr* error) override {
        // The error and the value are independent, so a test can report an error next to an empty
        // value or a null pointer, or leave out the error altogether.
        if (error_) platform::setError(error, error_);
        return value_;
    }
    // Identity by raw address, which also works for a FakeObject on the stack that no shared_ptr
    // owns.
    bool dotNetObjectIsEqualTo(const ObjectPtr& other) override { return other.get() == this; }

    std::any value_;
    std::shared_ptr<VXDotNETTypeProtocol> type_;
    // Null means that nothing is reported, even when value_ is empty.
    platform::ErrorPtr error_;
};

class FakeProperty : public VXDotNETPropertyProtocol {
public:
    using Getter = std::function<ObjectPtr(platform::ErrorPtr*)>;
    // The getter gets just the error slot; the target is recorded by the property itself.
    FakeProperty(std::string name, Getter getter) : name_(std::move(name)), getter_(std::move(getter)) {}

    std::string name() override { return name_; }
    std::shared_ptr<VXDotNETTypeProtocol> type() override { return nullptr; }
    bool canRead() override { return true; }
    bool canWrite() override { return false; }
    ObjectPtr getWithTargetObject(const ObjectPtr& target, platform::ErrorPtr* error) override {
        // Stored before the getter runs, so the target is known even if the getter reports an
        // error.
        lastTarget = target;
        return getter_(error);
    }
    bool set(const ObjectPtr&, const ObjectPtr&, platform::ErrorPtr*) override { return false; }

    // Weak: the target usually owns the type that owns this property.
    std::weak_ptr<VXDotNETObjectProtocol> lastTarget;

private:
    std::string name_;
    Getter getter_;
};

class FakeType : public VXDotNETTypeProtocol {
public:
    std::string name() override { return "Server"; }
    std::string fullName() override { return "Host.Model.Server"; }
    // Reads the list directly and leaves the counter alone, so asking for names does not disturb a
    // test that counts reads.
    std::vector<std::string> propertyNames() override {
        std::vector<std::string> names;
        for (const auto& property : list) names.push_back(property->name());
        return names;
    }
    // Hands out a copy of the list, so a later change to `list` shows up only in the next call.
    std::vector<std::shared_ptr<VXDotNETPropertyProtocol>> properties() override {
        ++reads;
        return list;
    }

    std::vector<std::shared_ptr<VXDotNETPropertyProtocol>> list;
    // Counts calls to properties(). Tests use it to prove that lookups are not cached.
    int reads = 0;
};

// The getter gives the same object on each call and reports no error, so a null `result` makes a
// getter that fails without saying why.
std::shared_ptr<FakeProperty> propertyReturning(std::string name, ObjectPtr result) {
    return std::make_shared<FakeProperty>(std::move(name), [result](platform::ErrorPtr*) { return result; });
}

// A .NET object whose type has one property `name` holding `value`.
ObjectPtr objectWithProperty(const std::string& name, std::any value) {
    auto type = std::make_shared<FakeType>();
    type->list.push_back(propertyReturning(name, std::make_shared<FakeObject>(std::move(value))));
    // The outer object's own value stays empty; `value` sits one level down, in the object that
    // the getter returns.
    return std::make_shared<FakeObject>(std::any{}, type);
}

// Makes a new error object on each call. A test that compares errors by pointer must keep the one
// it handed out.
platform::ErrorPtr hostError() { return platform::Error::make("Host.Failure", 7, "the host could not answer"); }

// Turns a thrown platform error into its error object so that tests can compare it. A call that
// does not throw gives nullptr, and any other exception type passes through and fails the test.
template <class Call>
platform::ErrorPtr raisedBy(Call call) {
    try {
        call();
    } catch (const platform::ErrorException& exception) {
        return exception.error();
    }
    return nullptr;
}

// The two accessors differ on purpose: platformValue() reads as none, while
// platformValueWithError() gives the platform's null object and no error.
TEST(VXDotNETNullObject, SharedInstanceIsCreatedOnceAndReadsAsNone) {
    auto null = VXDotNETNullObject::null();
    EXPECT_EQ(null, VXDotNETNullObject::null());
    EXPECT_EQ(null->type(), nullptr);
    EXPECT_FALSE(null->platformValue().has_value());

    platform::ErrorPtr error;
    auto raw = null->platformValueWithError(&error);
    ASSERT_TRUE(raw.has_value());
    // any_cast needs the exact stored type, so this also pins that the null is held as the base
    // ObjectPtr.
    EXPECT_EQ(std::any_cast<platform::ObjectPtr>(raw), platform::Null::null());
    EXPECT_EQ(error, nullptr);
}

TEST(VXDotNETNullObject, EqualityIsIdentityWithTheSharedInstance) {
    auto shared = VXDotNETNullObject::null();
    auto other = std::make_shared<VXDotNETNullObject>();
    EXPECT_TRUE(shared->dotNetObjectIsEqualTo(shared));
    EXPECT_FALSE(shared->dotNetObjectIsEqualTo(other));
    // The answer depends on whether the argument is the shared instance, not on the receiver. A
    // separate null object is therefore unequal to itself, yet equal to the shared one.
    EXPECT_FALSE(other->dotNetObjectIsEqualTo(other));
    EXPECT_TRUE(other->dotNetObjectIsEqualTo(shared));
    EXPECT_FALSE(shared->dotNetObjectIsEqualTo(nullptr));
    // It is not the shared one, but it still behaves like .NET null.
    EXPECT_EQ(other->type(), nullptr);
    EXPECT_FALSE(other->platformValue().has_value());
}

TEST(PlatformValue, GivesTheHostsValue) {
    FakeObject object(std::string("srv-01"));
    EXPECT_EQ(std::any_cast<std::string>(object.platformValue()), "srv-01");
}

// std::any distinguishes contents by exact type, so a null held as the base pointer and one held
// just as null() returns it are separate cases. Both must be recognized.
TEST(PlatformValue, PlatformNullReadsAsNoneHoweverItIsBoxed) {
    FakeObject asObject{platform::ObjectPtr(platform::Null::null())};
    FakeObject asNull(platform::Null::null());
    EXPECT_FALSE(asObject.platformValue().has_value());
    EXPECT_FALSE(asNull.platformValue().has_value());
}

// The errors are compared by pointer: the host's own object must arrive, not a copy or a new error
// with the same text.
TEST(PlatformValue, FailureRaisesTheHostsErrorObject) {
    FakeObject object;
    object.error_ = hostError();
    EXPECT_EQ(raisedBy([&] { object.platformValue(); }), object.error_);

    // Here the std::any does hold something, a null ObjectPtr, so has_value() is true. It must
    // still count as a failure and raise the error.
    FakeObject nullPointer(platform::ObjectPtr{});
    nullPointer.error_ = hostError();
    EXPECT_EQ(raisedBy([&] { nullPointer.platformValue(); }), nullPointer.error_);
}

// An empty value with no reported error still has to raise something, and that is the generic
// error.
TEST(PlatformValue, FailureWithoutAnErrorRaisesTheGenericError) {
    FakeObject object;
    EXPECT_TRUE(VXGenericError::matches(raisedBy([&] { object.platformValue(); })));
}

TEST(PropertyGet, PassesTheTargetAndGivesTheResult) {
    auto result = std::make_shared<FakeObject>(std::string("x"));
    auto property = propertyReturning("Name", result);
    auto target = std::make_shared<FakeObject>();
    EXPECT_EQ(property->get(target), result);
    EXPECT_EQ(property->lastTarget.lock(), target);
}

// get() turns the shared null into nullptr by identity. Another null object passes through
// unchanged, and a caller sees that it is null only on reading its value. The null target is fine
// here because the fake just records it.
TEST(PropertyGet, SharedNullReadsAsNoneButAnotherNullObjectDoesNot) {
    EXPECT_EQ(propertyReturning("Name", VXDotNETNullObject::null())->get(nullptr), nullptr);
    auto other = std::make_shared<VXDotNETNullObject>();
    EXPECT_EQ(propertyReturning("Name", other)->get(nullptr), other);
}

TEST(PropertyGet, FailureRaisesTheHostsErrorOrTheGenericOne) {
    auto error = hostError();
    // Captures `error` by reference, so the getter reports the very object that the check below
    // compares with.
    FakeProperty failing("Name", [&](platform::ErrorPtr* out) {
        platform::setError(out, error);
        return nullptr;
    });
    EXPECT_EQ(raisedBy([&] { failing.get(nullptr); }), error);

    // A null result without an error is a failure too, unlike the shared null object, which is a
    // valid answer.
    EXPECT_TRUE(VXGenericError::matches(raisedBy([] { propertyReturning("Name", nullptr)->get(nullptr); })));
}

// Two distinct properties share the name HostName, so a lookup shows which duplicate wins. Their
// getters are not called by these tests, so null results do no harm.
class PropertyNamed : public ::testing::Test {
protected:
    // Member initializers have already run, so `first` and `second` exist here. Port must stay at
    // index 1, because a test below erases that position.
    void SetUp() override { type.list = {first, propertyReturning("Port", nullptr), second}; }
    std::shared_ptr<FakeProperty> first = propertyReturning("HostName", nullptr);
    std::shared_ptr<FakeProperty> second = propertyReturning("HostName", nullptr);
    FakeType type;
};

// Matching is exact: another letter case, a trailing space or an empty name finds nothing, and a
// miss gives nullptr without an error. Of the two HostName entries the earlier one is returned.
TEST_F(PropertyNamed, FindsTheFirstExactMatch) {
    EXPECT_EQ(type.property("HostName"), first);
    EXPECT_EQ(type.property("hostName"), nullptr);
    EXPECT_EQ(type.property("HostName "), nullptr);
    EXPECT_EQ(type.property(""), nullptr);
}

TEST_F(PropertyNamed, AsksTheHostOnEveryCall) {
    type.property("Port");
    // Removes Port and leaves the two HostName entries. A cached list would still find Port; the
    // second lookup instead reads the list again, which makes two reads in total.
    type.list.erase(type.list.begin() + 1);
    EXPECT_EQ(type.property("Port"), nullptr);
    EXPECT_EQ(type.reads, 2);
}

// Plug-in classes that declare wrapper members.
class ServerModel : public VXDotNETWrapperOwner {
public:
    // Passing `this` ties the wrapper to its owner. The base class is already constructed when
    // member initializers run, so it can take the registration.
    VXOptionalWrappedDotNETProperty<std::string> hostName{this, "HostName"};
};

// Inherits hostName and adds two wrappers of its own, which lets the tests tell the wrappers of
// the object's own class from inherited ones.
class GatewayModel : public ServerModel {
public:
    VXOptionalWrappedDotNETProperty<std::string> gatewayName{this, "GatewayName"};
    // A required wrapper has no none state to give back, so without a value it reads as the empty
    // value of its type.
    VXWrappedDotNETProperty<std::int32_t> port{this, "Port"};
    std::string unrelated = "left alone";
};

class Inner : public VXDotNETWrapperOwner {
public:
    VXOptionalWrappedDotNETProperty<std::string> nested{this, "Nested"};
};

class Outer : public VXDotNETWrapperOwner {
public:
    // An owner in its own right: `nested` is tied to this member, not to the Outer around it.
    Inner inner;
    VXOptionalWrappedDotNETProperty<std::string> own{this, "Own"};
};

// Inherited wrappers are skipped. hostName stays unbound and reads none, although the object does
// have a HostName property.
TEST(BindDotNETWrappers, BindsOnlyTheValuesOwnClassesWrappers) {
    auto object = objectWithProperty("HostName", std::string("srv-01"));
    GatewayModel gateway;
    bindDotNETWrappers(object, gateway);
    EXPECT_EQ(gateway.gatewayName.instance(), object);
    EXPECT_EQ(gateway.port.instance(), object);
    EXPECT_EQ(gateway.hostName.instance(), nullptr);
    EXPECT_EQ(gateway.hostName.wrappedValue(), std::nullopt);
}

// The static type is ServerModel, but binding follows the dynamic type, GatewayModel, so hostName
// counts as inherited and is skipped. For a plain ServerModel the same wrapper belongs to its own
// class and is bound.
TEST(BindDotNETWrappers, UsesTheDynamicClassBehindABaseReference) {
    auto object = std::make_shared<FakeObject>();
    GatewayModel gateway;
    ServerModel& asServer = gateway;
    bindDotNETWrappers(object, asServer);
    EXPECT_EQ(gateway.gatewayName.instance(), object);
    EXPECT_EQ(gateway.hostName.instance(), nullptr);

    ServerModel server;
    bindDotNETWrappers(object, server);
    EXPECT_EQ(server.hostName.instance(), object);
}

// Binding does not descend into members that are owners themselves; `inner` would need a
// bindDotNETWrappers call of its own.
TEST(BindDotNETWrappers, LeavesWrappersInsideMembersAlone) {
    auto object = std::make_shared<FakeObject>();
    Outer outer;
    bindDotNETWrappers(object, outer);
    EXPECT_EQ(outer.own.instance(), object);
    EXPECT_EQ(outer.inner.nested.instance(), nullptr);
}

// The last binding wins, and reads follow it, since nothing from the first object is kept.
TEST(BindDotNETWrappers, BindingAgainReplacesTheObject) {
    auto first = objectWithProperty("HostName", std::string("first"));
    auto second = objectWithProperty("HostName", std::string("second"));
    ServerModel server;
    bindDotNETWrappers(first, server);
    bindDotNETWrappers(second, server);
    EXPECT_EQ(server.hostName.instance(), second);
    EXPECT_EQ(server.hostName.wrappedValue(), "second");
}

TEST(WrappedDotNETProperty, NeverBoundReadsNone) {
    ServerModel server;
    EXPECT_EQ(server.hostName.wrappedValue(), std::nullopt);
    // A wrapper can also be made from just a name, without an owner. Unbound, the required kind
    // reads as an empty string where the optional one reads none.
    VXWrappedDotNETProperty<std::string> standalone("HostName");
    EXPECT_EQ(standalone.name(), "HostName");
    EXPECT_EQ(standalone.wrappedValue(), "");
}

// Changing the value after binding must show up in the next read. The count of 2 also proves that
// binding itself does not ask for the properties: one read of the list belongs to each
// wrappedValue() call.
TEST(WrappedDotNETProperty, EveryReadGoesToTheHost) {
    auto value = std::make_shared<FakeObject>(std::string("before"));
    auto type = std::make_shared<FakeType>();
    type->list.push_back(propertyReturning("HostName", value));
    ServerModel server;
    bindDotNETWrappers(std::make_shared<FakeObject>(std::any{}, type), server);
    EXPECT_EQ(server.hostName.wrappedValue(), "before");
    value->value_ = std::string("after");
    EXPECT_EQ(server.hostName.wrappedValue(), "after");
    EXPECT_EQ(type->reads, 2);
}

// What the bound object's type and the property read look like.
struct ReadCase {
    const char* what;
    // A factory, so the object is built when the test runs and not while the parameters are being
    // registered.
    std::function<ObjectPtr()> object;
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }
};

class ReadsWithoutAValue : public ::testing::TestWithParam<ReadCase> {};

// Failures on the read path do not raise here as they do from get() and platformValue(); the
// wrappers absorb them. The third wrapper shows that the empty value of a required std::optional
// is nullopt, not an optional holding an empty string.
TEST_P(ReadsWithoutAValue, OptionalReadsNoneAndRequiredReadsTheEmptyValue) {
    auto object = GetParam().object();
    VXOptionalWrappedDotNETProperty<std::string> optional("HostName");
    VXWrappedDotNETProperty<std::string> required("HostName");
    VXWrappedDotNETProperty<std::optional<std::string>> requiredOptional("HostName");
    // Binds directly, as these wrappers have no owner for bindDotNETWrappers to work on.
    optional.setInstance(object);
    required.setInstance(object);
    requiredOptional.setInstance(object);
    EXPECT_EQ(optional.wrappedValue(), std::nullopt);
    EXPECT_EQ(required.wrappedValue(), "");
    EXPECT_EQ(requiredOptional.wrappedValue(), std::nullopt);
}

// The cases follow the read step by step: no type, no matching property, a null or failing getter,
// then a value that is missing, null or of the wrong kind. The number 42 is a real value but not
// text, so a string wrapper reads none.
INSTANTIATE_TEST_SUITE_P(
    DotNETWrappers, ReadsWithoutAValue,
    ::testing::Values(
        ReadCase{"object without a type", [] { return std::make_shared<FakeObject>(std::string("x")); }},
        ReadCase{"type without the property", [] { return objectWithProperty("Port", std::string("x")); }},
        ReadCase{"property named in another case", [] { return objectWithProperty("hostname", std::string("x")); }},
        ReadCase{"getter gives the shared null",
                 [] {
                     auto type = std::make_shared<FakeType>();
                     type->list.push_back(propertyReturning("HostName", VXDotNETNullObject::null()));
                     return std::make_shared<FakeObject>(std::any{}, type);
                 }},
        ReadCase{"getter gives another null object",
                 [] {
                     auto type = std::make_shared<FakeType>();
                     // Gets past the getter step, since only the shared null is turned into
                     // nullptr there; the read ends as none at the value step.
                     type->list.push_back(propertyReturning("HostName", std::make_shared<VXDotNETNullObject>()));
                     return std::make_shared<FakeObject>(std::any{}, type);
                 }},
        ReadCase{"getter fails",
                 [] {
                     auto type = std::make_shared<FakeType>();
                     type->list.push_back(std::make_shared<FakeProperty>("HostName", [](platform::ErrorPtr* error) {
                         // Called on its own, the property would raise this error; through a
                         // wrapper it is dropped.
                         platform::setError(error, hostError());
                         return nullptr;
                     }));
                     return std::make_shared<FakeObject>(std::any{}, type);
                 }},
        ReadCase{"value fails", [] { return objectWithProperty("HostName", std::any{}); }},
        ReadCase{"value is platform null",
                 [] { return objectWithProperty("HostName", platform::ObjectPtr(platform::Null::null())); }},
        ReadCase{"value is a number",
                 [] { return objectWithProperty("HostName", platform::Number(std::int64_t{42})); }}),
    testkit::NamedBy<&ReadCase::what>());

TEST(WrappedDotNETProperty, ConvertsBridgedTextAndNumbers) {
    // Wrappers cannot be copied, so each must be passed as a temporary, which is constructed
    // directly in the parameter.
    auto read = [](auto wrapper, std::any value) {
        wrapper.setInstance(objectWithProperty("Value", std::move(value)));
        return wrapper.wrappedValue();
    };
    using Text = VXOptionalWrappedDotNETProperty<std::string>;
    using Int32 = VXOptionalWrappedDotNETProperty<std::int32_t>;
    using Int64 = VXOptionalWrappedDotNETProperty<std::int64_t>;
    using Double = VXOptionalWrappedDotNETProperty<double>;
    using Bool = VXOptionalWrappedDotNETProperty<bool>;

    EXPECT_EQ(read(Text("Value"), std::string("srv")), "srv");
    // Stored in the std::any as a const char*, not a std::string, so it is a separate case to
    // convert.
    EXPECT_EQ(read(Text("Value"), "literal"), "literal");
    EXPECT_EQ(read(Int32("Value"), platform::Number(std::int64_t{3389})), 3389);
    // 0x100000001 is 2^32 + 1. Narrowing keeps the low 32 bits, so the result is 1 rather than
    // none or a clamped maximum.
    EXPECT_EQ(read(Int32("Value"), platform::Number(std::int64_t{0x100000001})), 1);
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(read(Int64("Value"), platform::Number(7.9)), 7);
    EXPECT_EQ(read(Double("Value"), platform::Number(std::int64_t{2})), 2.0);
    // Any nonzero number would be true by this rule, not just 1.
    EXPECT_EQ(read(Bool("Value"), platform::Number(std::int64_t{2})), true);
    // A plain integer without the Number box converts as well.
    EXPECT_EQ(read(Int32("Value"), std::int32_t{5}), 5);
    // Text never becomes a number, nor a number text.
    EXPECT_EQ(read(Int32("Value"), std::string("3389")), std::nullopt);
    EXPECT_EQ(read(Text("Value"), platform::Number(std::int64_t{1})), std::nullopt);
}

TEST(WrappedDotNETProperty, ConvertsPlatformObjectsByClass) {
    class Record : public platform::Object {};
    auto record = std::make_shared<Record>();
    VXOptionalWrappedDotNETProperty<std::shared_ptr<Record>> asRecord("Value");
    VXOptionalWrappedDotNETProperty<std::shared_ptr<platform::Null>> asNull("Value");
    // Stored as the base pointer, so the conversion has to look at the object's dynamic class. It
    // matches Record and not Null, and a mismatch reads none.
    auto object = objectWithProperty("Value", platform::ObjectPtr(record));
    asRecord.setInstance(object);
    asNull.setInstance(object);
    EXPECT_EQ(asRecord.wrappedValue(), record);
    EXPECT_EQ(asNull.wrappedValue(), std::nullopt);
}

TEST(WrappedDotNETProperty, RequiredWrapperGivesTheValueWhenThereIsOne) {
    GatewayModel gateway;
    bindDotNETWrappers(objectWithProperty("Port", platform::Number(std::int64_t{22})), gateway);
    EXPECT_EQ(gateway.port.wrappedValue(), 22);
    // Bound to the same object, whose type has only Port, so one wrapper can have a value while
    // its neighbour has none.
    EXPECT_EQ(gateway.gatewayName.wrappedValue(), std::nullopt);
}

TEST(WrappedDotNETProperty, BindingIgnoresNamesAndReadingPassesTheBoundObject) {
    auto type = std::make_shared<FakeType>();
    auto property = propertyReturning("Port", std::make_shared<FakeObject>(platform::Number(std::int64_t{22})));
    type->list.push_back(property);
    auto object = std::make_shared<FakeObject>(std::any{}, type);
    GatewayModel gateway;
    bindDotNETWrappers(object, gateway);
    EXPECT_EQ(gateway.gatewayName.instance(), object);  // bound although the type has no such property
    // The result is not needed; the read is made so that the property records its target. `object`
    // is still held here, so the weak pointer can be locked.
    gateway.port.wrappedValue();
    EXPECT_EQ(property->lastTarget.lock(), object);
}

// Checked at compile time, so a break stops the build instead of failing a run. Wrappers take
// their owner's address when they are constructed, and a copied or moved owner would live at
// another one.
TEST(DotNETWrapperOwner, CannotBeCopiedSoRegistrationsStayWithTheirOwner) {
    static_assert(!std::is_copy_constructible_v<ServerModel>);
    static_assert(!std::is_move_constructible_v<ServerModel>);
    static_assert(!std::is_copy_constructible_v<VXOptionalWrappedDotNETProperty<int>>);
}

}  // namespace
