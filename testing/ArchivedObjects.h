#pragma once

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>

namespace testkit {

// The object an archive holds under "object", written in the text form
// ("View { frame = rect(0, 0, 10, 10) }"), made through the archive
// initialisers; every object made then hears awakeFromNib(), as after an
// interface file. `owner` answers "@owner".
template <class T>
std::shared_ptr<T> objectFromArchive(const std::string& objectText, platform::ObjectPtr owner = nullptr) {
    const std::string fileName = "Archive.interface";
    platform::ArchiveDecoder decoder(
        platform::ArchiveText::read("orvex-archive 1\nobject = " + objectText + "\n", fileName), fileName,
        {{"owner", owner}});
    auto object = decoder.decodeObject<T>("object");
    for (const auto& made : decoder.decodedObjects())
        if (auto responder = std::dynamic_pointer_cast<platform::Responder>(made)) responder->awakeFromNib();
    return object;
}

}  // namespace testkit
