#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

namespace platform {

// A person at a real display, as a presenter attaches one to the
// application. A modal run that would take the scripted user's next action
// and finds none queued waits for the person instead of stopping the
// program: the headless model's "would wait forever" stays for a run with
// neither.
class ORVEXSDKKIT_EXPORT LiveUser {
public:
    virtual ~LiveUser();
    // Waits for the next input of the person (or other work of the event
    // loop that the display runs in) and delivers it; returns after one
    // such pass, so the modal run can see whether it has ended.
    virtual void waitForInput() = 0;
};

}  // namespace platform
