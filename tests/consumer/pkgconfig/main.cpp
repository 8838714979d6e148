// A host that is not built with CMake: compiled and linked with nothing but
// what `pkg-config --cflags --libs OrvexSDKKit` gives.
#include <OrvexSDKKit/extensions/ErrorExtensions.h>

#include <cstdio>

int main() {
    auto error = vx_errorWithDescription("pkg-config consumer");
    std::printf("pkg-config consumer: framework domain: %s\n", error->domain().c_str());
    return error->domain() == "com.quillfen.OrvexSDKKit" ? 0 : 1;
}
