/*
 * Creates and publishes one set of doubles on the first call; later calls return the same set.
 */
#include <OrvexSDKKit/testing/gtest/MockServices.h>

namespace testkit {

MockServices& publishedMockServices() {
    static auto& services = *[] {
        auto* created = new MockServices();
        created->allowLeaks();
        VXSDKServices::setShared(created->registry());
        return created;
    }();
    return services;
}

}  // namespace testkit
