/*
 * Creates one set of mock services on first use and publishes its registry process-wide.
 */
#include "testkit/MockServices.h"

namespace testkit {

MockServices& publishedMockServices() {
    static auto& services = *[] {
        auto* created = new MockServices();
        VXSDKServices::setShared(created->registry());
        return created;
    }();
    return services;
}

}  // namespace testkit
