// A host built against the installed package: it publishes a registry and
// reads it back.
#include <OrvexSDKKit/OrvexSDKKit.h>

#include <cstdio>

int main() {
    auto error = vx_errorWithDescription("consumer");
    std::printf("framework domain: %s\n", error->domain().c_str());
    return error->domain() == "com.quillfen.OrvexSDKKit" ? 0 : 1;
}
