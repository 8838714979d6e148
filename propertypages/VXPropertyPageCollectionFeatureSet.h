#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include <OrvexSDKKit/platform/base/Object.h>

// The host's own editor features a collection asks for, as a set of flags.
// Every operation yields new sets; compare sets by equality.
class ORVEXSDKKIT_EXPORT VXPropertyPageCollectionFeatureSet : public platform::Object {
public:
    using Ptr = std::shared_ptr<VXPropertyPageCollectionFeatureSet>;

    explicit VXPropertyPageCollectionFeatureSet(std::int64_t rawValue = 0) : rawValue_(rawValue) {}
    // The union of the flags; empty for none.
    static Ptr fromFlags(std::initializer_list<Ptr> flags);

    // Shared flags, made once on first use.
    static const Ptr& notes();
    static const Ptr& connectionCredentials();
    static const Ptr& autoFillMapping();
    static const Ptr& windowMode();
    static const Ptr& orvexServer();
    static const Ptr& secureGateway();
    static const Ptr& dashboard();
    static const Ptr& connectionTasks();
    static const Ptr& customProperties();
    static const Ptr& customFields();

    std::int64_t rawValue() const { return rawValue_; }
    // Every bit of the argument is set here; an empty argument always is.
    bool hasFlag(const VXPropertyPageCollectionFeatureSet& flag) const;
    bool contains(const VXPropertyPageCollectionFeatureSet& member) const { return hasFlag(member); }
    bool isEmpty() const { return rawValue_ == 0; }
    bool isSubset(const VXPropertyPageCollectionFeatureSet& other) const;
    bool isSuperset(const VXPropertyPageCollectionFeatureSet& other) const { return other.isSubset(*this); }
    bool isDisjoint(const VXPropertyPageCollectionFeatureSet& other) const;

    Ptr unionWith(const VXPropertyPageCollectionFeatureSet& other) const;
    Ptr intersection(const VXPropertyPageCollectionFeatureSet& other) const;
    Ptr symmetricDifference(const VXPropertyPageCollectionFeatureSet& other) const;
    Ptr subtracting(const VXPropertyPageCollectionFeatureSet& other) const;

    // In place. insert answers whether the member was absent before, and
    // the member; remove answers the bits it removed, or none.
    std::pair<bool, Ptr> insert(const Ptr& member);
    Ptr remove(const VXPropertyPageCollectionFeatureSet& member);
    // Answers the member's bits that were set before, or none.
    Ptr update(const VXPropertyPageCollectionFeatureSet& member);
    void formUnion(const VXPropertyPageCollectionFeatureSet& other) { rawValue_ |= other.rawValue_; }
    void formIntersection(const VXPropertyPageCollectionFeatureSet& other) { rawValue_ &= other.rawValue_; }
    void formSymmetricDifference(const VXPropertyPageCollectionFeatureSet& other) { rawValue_ ^= other.rawValue_; }
    void subtract(const VXPropertyPageCollectionFeatureSet& other) { rawValue_ &= ~other.rawValue_; }

    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override { return static_cast<std::size_t>(rawValue_); }
    std::string className() const override { return "VXPropertyPageCollectionFeatureSet"; }

private:
    std::int64_t rawValue_;
};
