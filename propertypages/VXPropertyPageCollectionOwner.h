#pragma once

// Identifies who registered property-page collections (a plug-in).
class VXPropertyPageCollectionOwner {
public:
    virtual ~VXPropertyPageCollectionOwner() = default;
};
