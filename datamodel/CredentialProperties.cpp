/*
 * Defines the credential's keys and accessors from the credential table.
 */
#include <OrvexSDKKit/datamodel/CredentialProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Credential, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Credential.inc>
#undef VX_PROPERTY
