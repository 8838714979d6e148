#include "runtime/servercommands/VXOrvexServerExecutor.h"

#include "runtime/servercommands/detail/VXOrvexServerClosureExecutorDelegate.h"

void VXOrvexServerExecutor::execute(Completion completion) {
    VXOrvexServerClosureExecutorDelegate::execute(*this, std::move(completion));
}
