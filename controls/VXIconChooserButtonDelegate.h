#pragma once

// The host's delegate of icon chooser buttons; the icon chooser gives it its
// members.
class VXIconChooserButtonDelegate {
public:
    virtual ~VXIconChooserButtonDelegate() = default;
};
