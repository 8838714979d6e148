#pragma once

#include <utility>

// Configures an object in place and hands it back, so that making and
// configuring an object is one expression:
//   auto field = vx_configure(std::make_shared<TextField>(), [](auto& f) { f->setEditable(false); });
template <class T, class Configure>
T vx_configure(T object, Configure&& configure) {
    std::forward<Configure>(configure)(object);
    return object;
}
