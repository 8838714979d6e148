// The SDK's test programs put the pictures of windows they draw in
// "<build>/snapshots", however they are started.
#include <OrvexSDKKit/testing/Snapshot.h>

namespace {

const bool snapshotsInTheBuildFolder = [] {
    testkit::setSnapshotDirectory(ORVEX_SNAPSHOT_DIR);
    return true;
}();

}  // namespace
