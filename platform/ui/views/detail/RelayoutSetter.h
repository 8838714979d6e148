#pragma once

// A setter that stores its value and lays the container out again, for the
// containers whose every setting changes where their views go.
#define ORVEX_RELAYOUT_SETTER(Class, name, field, Type, relayout) \
    void Class::name(Type value) {                                \
        field = value;                                            \
        relayout();                                               \
    }
