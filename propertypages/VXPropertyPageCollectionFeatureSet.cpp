/*
 * Implements a feature set as the bits of one 64-bit integer, so that each set operation is a
 * bitwise expression. The combining operations wrap their result in a new set through makeSet,
 * while insert, remove and update change the object itself. The named flags are shared objects, so
 * an in-place change belongs on a set from fromFlags or a combining operation.
 */
#include "VXPropertyPageCollectionFeatureSet.h"

namespace {

using Set = VXPropertyPageCollectionFeatureSet;

Set::Ptr makeSet(std::int64_t rawValue) { return platform::create<Set>(rawValue); }

}  // namespace

Set::Ptr Set::fromFlags(std::initializer_list<Ptr> flags) {
    std::int64_t rawValue = 0;
    // The pointers must not be null. Flags 1 and 128 give 129.
    for (const auto& flag : flags) rawValue |= flag->rawValue();
    return makeSet(rawValue);
}

// The function-local static is initialised once even when threads race to the first call. Values
// must stay distinct powers of two, or flags would overlap.
#define VX_FEATURE_FLAG(name, value)                 \
    const Set::Ptr& Set::name() {                    \
        static const Set::Ptr flag = makeSet(value); \
        return flag;                                 \
    }
VX_FEATURE_FLAG(notes, 1)
VX_FEATURE_FLAG(connectionCredentials, 2)
VX_FEATURE_FLAG(autoFillMapping, 4)
VX_FEATURE_FLAG(windowMode, 8)
VX_FEATURE_FLAG(orvexServer, 16)
VX_FEATURE_FLAG(secureGateway, 32)
VX_FEATURE_FLAG(dashboard, 64)
VX_FEATURE_FLAG(connectionTasks, 128)
VX_FEATURE_FLAG(customProperties, 256)
VX_FEATURE_FLAG(customFields, 512)
#undef VX_FEATURE_FLAG

bool Set::hasFlag(const Set& flag) const { return (flag.rawValue_ & rawValue_) == flag.rawValue_; }
// The empty set is a subset of every set, itself included.
bool Set::isSubset(const Set& other) const { return (rawValue_ & other.rawValue_) == rawValue_; }
bool Set::isDisjoint(const Set& other) const { return (rawValue_ & other.rawValue_) == 0; }

Set::Ptr Set::unionWith(const Set& other) const { return makeSet(rawValue_ | other.rawValue_); }
Set::Ptr Set::intersection(const Set& other) const { return makeSet(rawValue_ & other.rawValue_); }
Set::Ptr Set::symmetricDifference(const Set& other) const { return makeSet(rawValue_ ^ other.rawValue_); }
Set::Ptr Set::subtracting(const Set& other) const { return makeSet(rawValue_ & ~other.rawValue_); }

std::pair<bool, Set::Ptr> Set::insert(const Ptr& member) {
    // Tested before the merge. With 1 set, inserting 3 counts as absent, since one bit is missing,
    // and leaves 3.
    bool wasAbsent = !hasFlag(*member);
    rawValue_ |= member->rawValue_;
    return {wasAbsent, member};
}

Set::Ptr Set::remove(const Set& member) {
    // With 5 set, removing 6 answers 4 and leaves 1.
    std::int64_t removed = rawValue_ & member.rawValue_;
    rawValue_ &= ~member.rawValue_;
    return removed == 0 ? nullptr : makeSet(removed);
}

Set::Ptr Set::update(const Set& member) {
    // Taken before the merge, which would otherwise make it the whole member. With 5 set, updating
    // with 6 answers 4 and leaves 7.
    std::int64_t before = rawValue_ & member.rawValue_;
    rawValue_ |= member.rawValue_;
    return before == 0 ? nullptr : makeSet(before);
}

bool Set::isEqual(const platform::Object& other) const {
    auto set = dynamic_cast<const Set*>(&other);
    return set && set->rawValue_ == rawValue_;
}
