/*
 * Starts a call with a completion by handing both to the closure delegate's static function.
 */
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerExecutor.h>

#include <OrvexSDKKit/runtime/servercommands/detail/VXOrvexServerClosureExecutorDelegate.h>

void VXOrvexServerExecutor::execute(Completion completion) {
    VXOrvexServerClosureExecutorDelegate::execute(*this, std::move(completion));
}
