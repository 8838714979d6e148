/*
 * Moves both strings into the new cipher and starts its enabled state from the secure argument.
 */
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipher.h>

VXSSHCipher::VXSSHCipher(std::string identifier, std::string name, bool secure, bool supportedByOrvexServer)
    : identifier_(std::move(identifier)),
      name_(std::move(name)),
      secure_(secure),
      enabled_(secure),
      supportedByOrvexServer_(supportedByOrvexServer) {}
