/*
 * Defines the rows of Gateway and of its three kinds, one table per class. The shared rows are
 * expanded once, for Gateway, and the kinds inherit them.
 */
#include <OrvexSDKKit/accessors/GatewayProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Gateway, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/Gateway.inc>
#undef VX_PROPERTY

// The kinds are nested in Gateway, so their qualified names are passed.
#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Gateway::OrvexServer, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/OrvexServerGateway.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Gateway::SecureGateway, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/SecureGateway.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Gateway::RemoteDesktopGateway, __VA_ARGS__)
#include <OrvexSDKKit/accessors/tables/RemoteDesktopGateway.inc>
#undef VX_PROPERTY
