// A host that is not built with CMake and shows windows: compiled and linked
// with nothing but what `pkg-config --cflags --libs OrvexSDKKitGtk` gives
// (no GTK flags of its own). Run without a display, the presenter refuses
// to start and says why.
#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/base/Error.h>

#include <cstdio>

int main() {
    try {
        orvex::gtk::present();
    } catch (const platform::Exception& error) {
        std::printf("pkg-config presenter host: %s\n", error.reason().c_str());
        return orvex::gtk::isPresenting() ? 1 : 0;
    }
    std::printf("pkg-config presenter host: presenting\n");
    orvex::gtk::stopPresenting();
    return 0;
}
