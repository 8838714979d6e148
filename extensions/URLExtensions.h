#pragma once

#include <optional>

#include "platform/Bundle.h"
#include "platform/URL.h"

// The application the workspace would open the URL with.
std::optional<platform::URL> vx_urlOfAppBundleThatCanOpenThisURL(const platform::URL& url);
// That application's bundle; nothing when there is no application or its
// folder does not exist.
platform::BundlePtr vx_appBundleThatCanOpenThisURL(const platform::URL& url);
// True when an application is registered to open the URL.
bool vx_canOpen(const platform::URL& url);
// Hands the URL to the shared workspace; its answer is not looked at.
void vx_open(const platform::URL& url);
