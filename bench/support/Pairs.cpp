/*
 * Registers both bodies of a row; the 0 returned gives a static variable its initializer, so
 * registering happens during static initialization.
 */
#include "support/Pairs.h"

#include <string>

namespace bench {

int registerPair(const char* row, Body sdk, Body alternative) {
    for (auto [side, body] : {std::pair{"sdk", sdk}, std::pair{"alternative", alternative}}) {
        benchmark::RegisterBenchmark((std::string(row) + "/" + side).c_str(), body)->Arg(1)->Arg(4)->Arg(16);
    }
    return 0;
}

}  // namespace bench
