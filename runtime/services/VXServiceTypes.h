#pragma once

// The types that the host service interfaces name. Declaring the interfaces
// needs only their names; each is defined by its own header.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/URL.h>
#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

namespace platform {
class AttributedString;
class Menu;
class MenuItem;
class TabViewItem;
}  // namespace platform

class VXLogger;
class VXLocalizer;
class VXDataContainer;
class VXDataStore;
class VXDataType;
class VXDashboardController;
class VXDotNETObjectProtocol;
class VXDotNETTypeProtocol;
class VXPowerShellParamConfig;
class VXTerminalConnectionType;
class VXPrivateKeyInformation;
class VXEffectiveCredential;
class VXCodeEditorView;
class VXUIThemeManagerProtocol;
class VXIconChooserButtonDelegate;
class VXPropertyPageCollection;
class VXPropertyPageCollectionOwner;
class VXReplacementTokenManager;
class VXOrvexServerEndpoint;
class VXOrvexServerTarget;
class VXOrvexServerCommand;
class VXOrvexServerExecutor;

enum class VXLogLevel : std::int64_t;
enum class VXConnectionStatus : std::uint64_t;
