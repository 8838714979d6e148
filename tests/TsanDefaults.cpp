// ThreadSanitizer's options for the test programs however they are started
// (by hand, by ctest, by the suite's script): the races of third-party
// libraries that tsan.supp names stay hidden. Options in TSAN_OPTIONS come
// after these and win.
extern "C" const char* __tsan_default_options() {
    return "second_deadlock_stack=1:suppressions=" ORVEX_TSAN_SUPPRESSIONS;
}
