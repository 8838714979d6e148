#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>

#include <OrvexSDKKit/platform/graphics/Color.h>

#include <algorithm>

namespace platform {

std::shared_ptr<Pasteboard> Pasteboard::general() {
    static auto& pasteboard = *new std::shared_ptr<Pasteboard>(std::make_shared<Pasteboard>("general"));
    return pasteboard;
}

std::shared_ptr<Pasteboard> Pasteboard::drag() {
    static auto& pasteboard = *new std::shared_ptr<Pasteboard>(std::make_shared<Pasteboard>("drag"));
    return pasteboard;
}

std::int64_t Pasteboard::declareTypes(const std::vector<PasteboardType>& types, const std::shared_ptr<Object>& owner) {
    std::lock_guard lock(mutex_);
    types_.clear();
    for (const auto& type : types)
        if (std::find(types_.begin(), types_.end(), type) == types_.end()) types_.push_back(type);
    contents_.clear();
    items_.clear();
    owner_ = owner;
    return ++changeCount_;
}

std::int64_t Pasteboard::clearContents() { return declareTypes({}, nullptr); }

std::int64_t Pasteboard::changeCount() const {
    std::lock_guard lock(mutex_);
    return changeCount_;
}

std::vector<PasteboardType> Pasteboard::types() const {
    std::lock_guard lock(mutex_);
    return types_;
}

std::shared_ptr<Object> Pasteboard::owner() const {
    std::lock_guard lock(mutex_);
    return owner_.lock();
}

bool Pasteboard::setData(const Data& data, const PasteboardType& type) {
    std::lock_guard lock(mutex_);
    if (std::find(types_.begin(), types_.end(), type) == types_.end()) return false;
    contents_[type] = data;
    return true;
}

bool Pasteboard::setString(const std::string& text, const PasteboardType& type) {
    return setData(Data::fromString(text), type);
}

std::optional<Data> Pasteboard::dataForType(const PasteboardType& type) const {
    std::lock_guard lock(mutex_);
    auto found = contents_.find(type);
    if (found == contents_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> Pasteboard::stringForType(const PasteboardType& type) const {
    auto data = dataForType(type);
    if (!data) return std::nullopt;
    return data->toString();
}

std::optional<PasteboardType> Pasteboard::availableTypeFromArray(const std::vector<PasteboardType>& types) const {
    std::lock_guard lock(mutex_);
    for (const auto& type : types)
        if (std::find(types_.begin(), types_.end(), type) != types_.end()) return type;
    return std::nullopt;
}

std::int64_t Pasteboard::writeObjects(const std::vector<PasteboardItemPtr>& items) {
    std::lock_guard lock(mutex_);
    for (const auto& item : items) {
        if (!item) continue;
        if (items_.empty() && types_.empty()) {
            for (const auto& type : item->types()) {
                types_.push_back(type);
                contents_[type] = *item->dataForType(type);
            }
        }
        items_.push_back(item);
    }
    return ++changeCount_;
}

std::vector<PasteboardItemPtr> Pasteboard::pasteboardItems() const {
    std::lock_guard lock(mutex_);
    if (!items_.empty() || types_.empty()) return items_;
    auto item = std::make_shared<PasteboardItem>();
    for (const auto& type : types_)
        if (auto found = contents_.find(type); found != contents_.end()) item->setData(found->second, type);
    return {item};
}

}  // namespace platform

namespace platform {

bool Pasteboard::writeColor(const Color& color) {
    auto list = color.pasteboardPropertyList();
    if (!list) return false;
    declareTypes({colorType}, nullptr);
    return setData(*list, colorType);
}

std::shared_ptr<Color> Pasteboard::readColor() const {
    auto data = dataForType(colorType);
    return data ? Color::withPasteboardPropertyList(*data) : nullptr;
}

}  // namespace platform
