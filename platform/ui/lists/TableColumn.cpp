/*
 * Builds a column from an archive, with an empty title and a width of 100 where those keys are
 * absent.
 */
#include <OrvexSDKKit/platform/ui/lists/TableColumn.h>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

namespace platform {

TableColumn::TableColumn(ArchiveDecoder& decoder)
    : identifier_(decoder.decode<std::string>("identifier")),
      title_(decoder.decodeIfPresent<std::string>("title").value_or("")) {
    setWidth(decoder.decodeIfPresent<double>("width").value_or(100));
}

}  // namespace platform
