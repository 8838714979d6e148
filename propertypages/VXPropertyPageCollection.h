#pragma once

// A plug-in's collection of property pages, as the host receives it.
class VXPropertyPageCollection {
public:
    virtual ~VXPropertyPageCollection() = default;
};
