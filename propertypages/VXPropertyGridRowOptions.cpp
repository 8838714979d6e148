/*
 * Each preset is one shared object, made on first use, so changes to it reach later readers.
 */
#include "VXPropertyGridRowOptions.h"

VXPropertyGridRowOptions& VXPropertyGridRowOptions::defaults() {
    static VXPropertyGridRowOptions options;
    return options;
}

VXPropertyGridRowOptions& VXPropertyGridRowOptions::fullWidthRow() {
    static VXPropertyGridRowOptions options{false, 0, 0, true};
    return options;
}
