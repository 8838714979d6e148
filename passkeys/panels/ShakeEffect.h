#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>

#include <OrvexSDKKit/passkeys/FidoUI.h>
#include <OrvexSDKKit/platform/declarative/ViewHost.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>

// The horizontal swing of a rejected entry: over each whole unit of its
// number the drawing swings twice, right first, with an amplitude decaying
// from 30 points, and comes to rest at its place.
struct ORVEXSDKKIT_EXPORT FidoUI::ShakeEffect {
    double animatableData = 0;

    platform::Point offset() const;
};

// Owns the shake's number and raises it by one, animated over half a second
// with ease-out, each time the trigger changes (not for its first value).
struct ORVEXSDKKIT_EXPORT FidoUI::ShakeModifier {
    struct State {
        platform::declarative::AnimatedValue shakeAmount;
    };

    platform::declarative::Element content;
    std::int64_t trigger = 0;

    platform::declarative::Element body(platform::declarative::Scope<State>& scope) const;
};
