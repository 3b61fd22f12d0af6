# cmake --install: the public headers and the static libraries, with a package
# configuration so that another project can find_package(Tapeline) and link
# Tapeline::kernel, Tapeline::hostglue, Tapeline::platform, Tapeline::triangle and
# Tapeline::geometry.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

get_property(tapeline_targets GLOBAL PROPERTY TAPELINE_INSTALLED_TARGETS)
if(tapeline_targets)
  install(TARGETS ${tapeline_targets} EXPORT TapelineTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT TapelineTargets NAMESPACE Tapeline::
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tapeline)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/kernel DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h" PATTERN "*.def")
# The geometry library's headers sit beside its sources.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/geometry DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
# The triangle helpers, which the geometry headers include.
install(FILES ${PROJECT_SOURCE_DIR}/tool/TriangleArea.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tool)
# The platform layer's other headers are its own.
install(FILES ${PROJECT_SOURCE_DIR}/platform/Platform.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/platform)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TapelineConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TapelineConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tapeline)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TapelineConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TapelineConfig.cmake ${PROJECT_BINARY_DIR}/TapelineConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Tapeline)
