#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardItem.h>

#include <algorithm>

namespace platform {

bool PasteboardItem::setData(const Data& data, const PasteboardType& type) {
    if (type.empty()) return false;
    auto found = std::find(types_.begin(), types_.end(), type);
    if (found != types_.end()) {
        data_[std::size_t(found - types_.begin())] = data;
        return true;
    }
    types_.push_back(type);
    data_.push_back(data);
    return true;
}

std::optional<Data> PasteboardItem::dataForType(const PasteboardType& type) const {
    auto found = std::find(types_.begin(), types_.end(), type);
    if (found == types_.end()) return std::nullopt;
    return data_[std::size_t(found - types_.begin())];
}

}  // namespace platform
