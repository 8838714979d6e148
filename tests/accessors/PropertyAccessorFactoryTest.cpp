// The factory: which accessor class each data type gets, and how the class
// tree lets callers narrow what it returns.

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include <OrvexSDKKit/accessors/AppConnectionProperties.h>
#include <OrvexSDKKit/accessors/CrashReportLinkToDoProperties.h>
#include <OrvexSDKKit/accessors/FileTransferProperties.h>
#include <OrvexSDKKit/accessors/GatewayProperties.h>
#include <OrvexSDKKit/accessors/PerformanceProperties.h>
#include <OrvexSDKKit/accessors/PowerShellProperties.h>
#include <OrvexSDKKit/accessors/RemoteDesktopProperties.h>
#include <OrvexSDKKit/accessors/TeamViewerProperties.h>
#include <OrvexSDKKit/accessors/TerminalProperties.h>
#include <OrvexSDKKit/accessors/VNCProperties.h>
#include <OrvexSDKKit/accessors/WebProperties.h>
#include <OrvexSDKKit/datamodel/AppSettingsProperties.h>
#include <OrvexSDKKit/datamodel/CredentialProperties.h>
#include <OrvexSDKKit/datamodel/DocumentProperties.h>
#include <OrvexSDKKit/datamodel/InformationProperties.h>
#include <OrvexSDKKit/datamodel/TaskProperties.h>
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataType.h>
#include <OrvexSDKKit/accessors/VXOrvexDocumentPropertyAccessorFactory.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>

namespace {

namespace A = VXDataPropertyAccessors::OrvexDocument;
using testkit::RecordingDataContainer;

// The class of the object an accessor points to.
template <typename Pointer>
std::type_index dynamicType(const Pointer& pointer) {
    // typeid yields the run-time class only for an lvalue of a polymorphic type; applied to the
    // smart pointer it would name the pointer type. The pointer must not be null, since it is
    // dereferenced here.
    const auto& object = *pointer;
    return std::type_index(typeid(object));
}

// std::type_index is used because std::type_info can't be copied into a table, and it compares
// with == like a value.
struct FactoryCase {
    const char* dataType;
    std::type_index accessorClass;
};

// The table repeats the factory's mapping by hand, so that the two can be checked against each
// other. A new data type needs a row here as well as in the factory, or the size check in the
// first test fails.
const FactoryCase factoryCases[] = {
    {"folder", typeid(A::Folder)},
    {"document", typeid(A::Folder::Document)},
    {"dynamicFolder", typeid(A::Folder::DynamicFolder)},
    {"trash", typeid(A::Folder::Trash)},
    {"information", typeid(A::Information)},
    {"todo", typeid(A::ToDo)},
    {"appSettings", typeid(A::AppSettings)},
    {"crashReport", typeid(A::CrashReport)},
    {"orvexServer", typeid(A::Gateway::OrvexServer)},
    {"secureGateway", typeid(A::Gateway::SecureGateway)},
    {"remoteDesktopGateway", typeid(A::Gateway::RemoteDesktopGateway)},
    {"credential", typeid(A::Credential)},
    {"dynamicCredential", typeid(A::Credential::DynamicCredential)},
    {"commandTask", typeid(A::Task::CommandTask)},
    {"keySequenceTask", typeid(A::Task::KeySequenceTask)},
    {"remoteDesktopConnection", typeid(A::Connection::RemoteDesktop)},
    {"vncConnection", typeid(A::Connection::VNC)},
    {"terminalConnection", typeid(A::Connection::Terminal)},
    {"webConnection", typeid(A::Connection::Web)},
    {"fileTransferConnection", typeid(A::Connection::FileTransfer)},
    {"teamViewerConnection", typeid(A::Connection::TeamViewer)},
    {"vmwareConnection", typeid(A::Connection::Management::VMware)},
    {"windowsEventsConnection", typeid(A::Connection::Management::WindowsEvents)},
    {"windowsProcessesConnection", typeid(A::Connection::Management::WindowsProcesses)},
    {"windowsServicesConnection", typeid(A::Connection::Management::WindowsServices)},
    {"terminalServicesConnection", typeid(A::Connection::Management::TerminalServices)},
    {"powerShellConnection", typeid(A::Connection::Management::PowerShell)},
    {"hyperVConnection", typeid(A::Connection::Management::HyperV)},
    {"proxmoxConnection", typeid(A::Connection::Management::Proxmox)},
    {"appConnection", typeid(A::Connection::App)},
    {"performanceConnection", typeid(A::Connection::Performance)},
};

// Each call builds a fresh VXDataType inside a fresh container, so two calls with the same text
// share no object. A lookup that compared pointers would miss.
std::shared_ptr<RecordingDataContainer> containerOf(const std::string& dataType) {
    return std::make_shared<RecordingDataContainer>(std::make_shared<VXDataType>(dataType));
}

TEST(PropertyAccessorFactory, EveryDataTypeOfTheTableGetsExactlyItsClass) {
    // The size check and the loop cover opposite directions. An extra entry in the mapping changes
    // the size, and a row whose type the mapping lacks falls back to Base and fails the class
    // comparison.
    EXPECT_EQ(A::dataTypeToPropertyAccessorTypeMapping().size(), std::size(factoryCases));
    for (const auto& [dataType, accessorClass] : factoryCases) {
        // Created anew from the string, not the catalogue's constant.
        auto container = containerOf(dataType);
        auto accessor = A::propertyAccessor(container);
        // This is an ASSERT, not an EXPECT, because the lines below dereference the accessor and
        // must not run on null.
        ASSERT_NE(accessor, nullptr) << dataType;
        EXPECT_EQ(dynamicType(accessor), accessorClass) << dataType;
        // The accessor has to hand back the very container it was made from, not an equal one.
        EXPECT_EQ(accessor->dataContainer(), container) << dataType;
        // The free function is a second way into the factory and must choose the same class for
        // the same container.
        EXPECT_EQ(dynamicType(orvexDocumentPropertyAccessor(container)), accessorClass) << dataType;
    }
}

TEST(PropertyAccessorFactory, TheTableIsKeyedByTheCatalogueConstants) {
    const auto& mapping = A::dataTypeToPropertyAccessorTypeMapping();
    auto entry = mapping.find(VXStringWrapperPtr(VXOrvexDocumentDataType::terminalConnection()));
    // The test must stop here if the key is absent, because the next lines dereference the
    // iterator.
    ASSERT_NE(entry, mapping.end());
    EXPECT_EQ(entry->first, VXOrvexDocumentDataType::terminalConnection());
    EXPECT_EQ(entry->second.name, "Connection::Terminal");
    EXPECT_EQ(entry->second.type, std::type_index(typeid(A::Connection::Terminal)));
    // Equal addresses show that both calls return one mapping object instead of building a new
    // one, so the iterator found above stays tied to the same table.
    EXPECT_EQ(&mapping, &A::dataTypeToPropertyAccessorTypeMapping());
}

TEST(PropertyAccessorFactory, OtherDataTypesGetAPlainBaseAccessor) {
    // Matching is exact in case and spacing: "Folder" and "folder " both miss the entry for
    // "folder", and so does the empty string. An unknown type gives a usable Base accessor, not
    // null or an error.
    for (const char* dataType : {"base", "", "spaceship", "Folder", "folder "}) {
        auto accessor = A::propertyAccessor(containerOf(dataType));
        // The quotes in the message make the empty string and the trailing space visible when a
        // case fails.
        EXPECT_EQ(dynamicType(accessor), std::type_index(typeid(A::Base))) << '"' << dataType << '"';
        EXPECT_EQ(std::dynamic_pointer_cast<A::Connection>(accessor), nullptr);
    }
}

TEST(PropertyAccessorFactory, AsksOnlyForTheDataTypeAndMakesANewAccessorEachTime) {
    auto container = containerOf("folder");
    auto first = A::propertyAccessor(container);
    auto second = A::propertyAccessor(container);
    EXPECT_NE(first, second);
    // This must come before isExpanded() is called, because a property read is recorded under its
    // own selector and would break the check. At this point only the two factory calls have
    // touched the container.
    for (const auto& selector : container->selectors()) EXPECT_EQ(selector, "dataType");
    // The value is stored after both accessors exist, yet both report it. Accessors therefore read
    // through to the shared container and keep no copy taken at creation.
    container->setValue("IsExpanded", true);
    EXPECT_TRUE(std::dynamic_pointer_cast<A::Folder>(first)->isExpanded());
    EXPECT_TRUE(std::dynamic_pointer_cast<A::Folder>(second)->isExpanded());
}

template <class To>
bool narrows(const std::shared_ptr<A::Base>& accessor) {
    // dynamic_pointer_cast gives null when the object is not a To, so the result is true for the
    // object's own class and for its bases, and false for siblings.
    return std::dynamic_pointer_cast<To>(accessor) != nullptr;
}

TEST(PropertyAccessorFactory, NarrowingFollowsTheClassTree) {
    auto terminal = A::propertyAccessor(containerOf("terminalConnection"));
    EXPECT_TRUE(narrows<A::Connection::Terminal>(terminal));
    EXPECT_TRUE(narrows<A::Connection>(terminal));
    EXPECT_TRUE(narrows<A::Object>(terminal));
    // Folder and Terminal both lead up to Object, but neither is above the other, so the cast
    // between the branches gives null.
    EXPECT_FALSE(narrows<A::Folder>(terminal));

    // The management kinds are named inside Management but are not one.
    for (const char* dataType : {"windowsEventsConnection", "powerShellConnection", "hyperVConnection"}) {
        // Code that wants to treat these kinds alike has to test for Connection or for each class,
        // because a cast to Management gives null.
        auto accessor = A::propertyAccessor(containerOf(dataType));
        EXPECT_TRUE(narrows<A::Connection>(accessor)) << dataType;
        EXPECT_FALSE(narrows<A::Connection::Management>(accessor)) << dataType;
    }

    // Gateways are base objects, not objects.
    auto gateway = A::propertyAccessor(containerOf("secureGateway"));
    EXPECT_TRUE(narrows<A::Gateway>(gateway));
    EXPECT_FALSE(narrows<A::Object>(gateway));

    auto credential = A::propertyAccessor(containerOf("dynamicCredential"));
    EXPECT_TRUE(narrows<A::Credential>(credential));
    // DynamicCredential reaches ConfigElement through Credential, so code written for
    // configuration elements also accepts credentials. Code written for Object doesn't.
    EXPECT_TRUE(narrows<A::ConfigElement>(credential));
    EXPECT_FALSE(narrows<A::Object>(credential));

    auto document = A::propertyAccessor(containerOf("document"));
    EXPECT_TRUE(narrows<A::Folder>(document));
    EXPECT_TRUE(narrows<A::Object>(document));

    auto remoteDesktop = A::propertyAccessor(containerOf("remoteDesktopConnection"));
    EXPECT_TRUE(narrows<A::Connection::RemoteDesktop>(remoteDesktop));
}

TEST(PropertyAccessorFactory, AClassWithoutADataTypeIsMadeDirectly) {
    auto container = std::make_shared<RecordingDataContainer>();
    // The explicit std::int32_t fixes the type of the stored value. The container is made without
    // a data type, which is enough because the Link constructor is called directly and no lookup
    // takes place.
    container->setValue("LinkMode", std::int32_t{3});
    A::Link link(container);
    EXPECT_EQ(link.linkMode(), 3);
    container->setValue("Name", "linked");
    EXPECT_EQ(link.name(), "linked");
}

}  // namespace
