# The second library of the package: OrvexSDKKitGtk shows the interface model
# in real windows on a Linux desktop with GTK 4. It stands on the SDK's public
# headers; the SDK library never includes or links it, so a host that shows
# nothing on screen never needs GTK.
pkg_check_modules(GTK4 REQUIRED IMPORTED_TARGET gtk4)
# The X11 backend lets the presenter place windows where the model says; GTK 4
# itself has no call for a window's position.
pkg_check_modules(GTK4_X11 REQUIRED IMPORTED_TARGET gtk4-x11 x11)
# The web view adapter wraps a host's WebKitGTK 6.0 view.
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkitgtk-6.0)

file(GLOB_RECURSE ORVEX_GTK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/gtk/*.cpp)
file(GLOB_RECURSE ORVEX_GTK_PUBLIC_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/gtk/*.h)
list(FILTER ORVEX_GTK_PUBLIC_HEADERS EXCLUDE REGEX "/detail/")

add_library(OrvexSDKKitGtk SHARED ${ORVEX_GTK_SOURCES})
add_library(OrvexSDKKit::Gtk ALIAS OrvexSDKKitGtk)
target_compile_options(OrvexSDKKitGtk PRIVATE ${ORVEX_WARNING_OPTIONS})
if(NOT EXISTS ${ORVEX_INCLUDE_ROOT}/OrvexSDKKit/gtk)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/gtk ${ORVEX_INCLUDE_ROOT}/OrvexSDKKit/gtk SYMBOLIC)
endif()
# GTK stays private: the public headers name no GTK type, so a host links
# GTK only through this library.
target_link_libraries(OrvexSDKKitGtk PUBLIC OrvexSDKKit PRIVATE PkgConfig::GTK4 PkgConfig::GTK4_X11 PkgConfig::WEBKIT PkgConfig::IMAGING)
set_target_properties(OrvexSDKKitGtk PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  EXPORT_NAME Gtk
  # It finds the SDK library it stands on beside itself, wherever the two
  # are installed (a host's own run path does not reach a library's needs).
  INSTALL_RPATH "$ORIGIN")
target_link_options(OrvexSDKKitGtk PRIVATE "-Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/OrvexSDKKitGtk.map")
set_property(TARGET OrvexSDKKitGtk APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/OrvexSDKKitGtk.map)
generate_export_header(OrvexSDKKitGtk
  EXPORT_FILE_NAME ${ORVEX_INCLUDE_ROOT}/OrvexSDKKit/OrvexSDKKitGtkExport.h)
