#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipher.h>

// The algorithms of one category in order of preference. The list given at
// construction is kept as the defaults (order and membership) that a reset
// returns to; the ciphers themselves are the live, shared objects.
class ORVEXSDKKIT_EXPORT VXSSHCipherCategory : public platform::Object {
public:
    VXSSHCipherCategory() = default;
    VXSSHCipherCategory(std::string identifier, std::string name, std::vector<VXSSHCipherPtr> ciphers);

    virtual const std::string& identifier() const { return identifier_; }
    virtual void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    virtual const std::string& name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    virtual const std::vector<VXSSHCipherPtr>& ciphers() const { return ciphers_; }
    virtual void setCiphers(std::vector<VXSSHCipherPtr> ciphers) { ciphers_ = std::move(ciphers); }
    const std::vector<VXSSHCipherPtr>& cipherDefaults() const { return cipherDefaults_; }

    virtual std::size_t numberOfEnabledCiphers() const;

    // The defaults back in their order, with exactly the secure ones on.
    virtual void resetToDefaults();
    // Before the entry at `index`; the count appends. An index outside
    // 0...count stops the program.
    virtual void insertCipher(VXSSHCipherPtr cipher, std::int64_t index);
    // An index outside 0..<count stops the program.
    virtual void removeCipher(std::int64_t index);
    virtual VXSSHCipherPtr cipher(std::int64_t index) const;

    std::string className() const override { return "VXSSHCipherCategory"; }

private:
    std::string identifier_;
    std::string name_;
    std::vector<VXSSHCipherPtr> ciphers_;
    std::vector<VXSSHCipherPtr> cipherDefaults_;
};

using VXSSHCipherCategoryPtr = std::shared_ptr<VXSSHCipherCategory>;
