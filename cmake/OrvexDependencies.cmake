# Debian packages behind the platform layer; debian-packages.txt installs them.
find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
# Custom-image XML from outside is read by a conforming parser.
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(IMAGING REQUIRED IMPORTED_TARGET cairo libtiff-4 libjpeg)
# Palette files (JSON) and another terminal program's preferences (property lists).
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
# DNS service discovery.
pkg_check_modules(AVAHI REQUIRED IMPORTED_TARGET avahi-client)
# Serial-device enumeration.
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
# Text drawn into bitmaps, measured with real fonts.
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo)
# Security keys over USB HID; the key client reads authenticator data with
# libcbor too.
pkg_check_modules(FIDO2 REQUIRED IMPORTED_TARGET libfido2)
pkg_check_modules(CBOR REQUIRED IMPORTED_TARGET libcbor)
# The relying-party check of WebAuthn asks the public suffix list.
pkg_check_modules(PSL REQUIRED IMPORTED_TARGET libpsl)

function(orvex_link_dependencies target)
  target_link_libraries(${target}
    PUBLIC Threads::Threads
    PRIVATE Boost::headers
    PRIVATE ICU::uc ICU::i18n OpenSSL::Crypto PkgConfig::PUGIXML PkgConfig::LIBXML2 PkgConfig::IMAGING ${CMAKE_DL_LIBS})
  target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json PkgConfig::PLIST)
  target_link_libraries(${target} PRIVATE PkgConfig::AVAHI)
  # Serial-device enumeration.
  target_link_libraries(${target} PRIVATE PkgConfig::UDEV)
  target_link_libraries(${target} PRIVATE PkgConfig::PANGO)
  target_link_libraries(${target} PRIVATE PkgConfig::FIDO2 PkgConfig::CBOR PkgConfig::PSL)
  target_compile_definitions(${target} PRIVATE BOOST_ASIO_NO_DEPRECATED)
endfunction()
