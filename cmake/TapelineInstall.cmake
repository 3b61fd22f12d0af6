# cmake --install: the public headers and the static libraries, with a package
# configuration so that another project can find_package(Tapeline) and link
# Tapeline::kernel, Tapeline::hostglue, Tapeline::platform, Tapeline::triangle and
# Tapeline::geometry.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

get_property(tapeline_targets GLOBAL PROPERTY TAPELINE_INSTALLED_TARGETS)

# The headers' inline arithmetic on doubles (the point and vector operations)
# rounds once per operation only without contraction into fused multiply-adds
# and, on 32-bit x86, in SSE2 registers rather than the x87's wider ones. The
# installed targets hand these options to every program that links them, so
# that a program gets the library's results whatever its own flags.
set(tapeline_consumer_fp_options -ffp-contract=off)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  list(APPEND tapeline_consumer_fp_options -msse2 -mfpmath=sse)
endif()
foreach(target IN LISTS tapeline_targets)
  target_compile_options(${target} INTERFACE "$<INSTALL_INTERFACE:${tapeline_consumer_fp_options}>")
endforeach()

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
