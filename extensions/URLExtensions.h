#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <optional>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/values/URL.h>

// The application the workspace would open the URL with.
ORVEXSDKKIT_EXPORT std::optional<platform::URL> vx_urlOfAppBundleThatCanOpenThisURL(const platform::URL& url);
// That application's bundle; nothing when there is no application or its
// folder does not exist.
ORVEXSDKKIT_EXPORT platform::BundlePtr vx_appBundleThatCanOpenThisURL(const platform::URL& url);
// True when an application is registered to open the URL.
ORVEXSDKKIT_EXPORT bool vx_canOpen(const platform::URL& url);
// Hands the URL to the shared workspace; its answer is not looked at.
ORVEXSDKKIT_EXPORT void vx_open(const platform::URL& url);
