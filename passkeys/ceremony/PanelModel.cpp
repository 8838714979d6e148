/*
 * Checks at compile time that panel kinds and panel cases agree in number, and returns a used
 * model to its neutral state.
 */
#include <OrvexSDKKit/passkeys/ceremony/PanelModel.h>

// success is at position 13, so 14 cases pass; kind() casts the variant index and relies on this.
static_assert(std::variant_size_v<FidoUI::PanelModel::Panel::Value> ==
                  static_cast<std::size_t>(FidoUI::PanelModel::PanelKind::success) + 1,
              "one panel case per kind, in the same order");

void FidoUI::PanelModel::reset() {
    isPresented = false;
    panel = Panel::Processing{};
    operation = Operation::registration;
    serviceName = std::string();
    submittingForm = std::nullopt;
}
