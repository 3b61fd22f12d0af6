# Compiler settings shared by every target of the project.
#
# Doubles follow IEEE arithmetic with one rounding per operation on every
# target: the 32-bit toolchains compute in SSE2 registers, and no target may
# contract a*b+c into a fused multiply-add.

if(TAPELINE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# The fuzz targets' build: every object carries libFuzzer's coverage and the
# sanitizers; the fuzz programs link libFuzzer itself (fuzz/CMakeLists.txt).
if(TAPELINE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Benchmarks run on the Linux presets without sanitizers, x86-64 and i386
# (Debian's Google Benchmark for each; the plug-in the host loads is the
# 32-bit one). The Windows build runs its programs under wine and has none.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT TAPELINE_SANITIZE AND NOT TAPELINE_FUZZ)
  set(TAPELINE_BENCHMARKS ON)
else()
  set(TAPELINE_BENCHMARKS OFF)
endif()

# tapeline_defaults(TARGET): warnings as errors, strict floating point, and
# __FILE__ relative to the repository so that reports never name a build
# machine's paths. Math functions need not set errno (nothing reads it), so
# that sqrt compiles to one instruction and repeated roots can be shared;
# results are unchanged.
function(tapeline_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Werror
    -ffp-contract=off
    -fno-math-errno
    "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
endfunction()

# tapeline_product(TARGET): tapeline_defaults, and for the code the plug-in
# is built from (the libraries, the tool, the plug-in) warnings for every
# implicit conversion that may change a value or its sign.
function(tapeline_product target)
  tapeline_defaults(${target})
  target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
endfunction()

# tapeline_link_time_optimized(MODULE LIBRARIES...): MODULE links the given
# static libraries of the project (each listed before those it uses) with
# GCC's link-time optimisation: it links copies of them compiled for it
# alone, so that calls between and within the libraries are direct and
# small routines inline across files. The libraries themselves, which the tests, the
# benchmarks and the installed package link, do not change. The
# floating-point options go to the link too, where the module's code is
# generated. Other compilers (the fuzz build's clang), and the sanitizers'
# build, which checks the code rather than ships it, link the libraries as
# they are.
function(tapeline_link_time_optimized module)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR TAPELINE_SANITIZE)
    target_link_libraries(${module} PRIVATE ${ARGN})
    return()
  endif()
  set(copies)
  foreach(library ${ARGN})
    set(copy ${library}_lto)
    get_target_property(source_dir ${library} SOURCE_DIR)
    get_target_property(relative_sources ${library} SOURCES)
    set(sources)
    foreach(source ${relative_sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
      list(APPEND sources ${source})
    endforeach()
    # What the library links: the other libraries' copies, and the rest as
    # it is.
    get_target_property(links ${library} LINK_LIBRARIES)
    if(NOT links)
      set(links)
    endif()
    set(copy_links)
    foreach(link ${links})
      if(link IN_LIST ARGN)
        list(APPEND copy_links ${link}_lto)
      else()
        list(APPEND copy_links ${link})
      endif()
    endforeach()
    add_library(${copy} STATIC EXCLUDE_FROM_ALL ${sources})
    tapeline_product(${copy})
    target_include_directories(${copy} PUBLIC $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${copy} PUBLIC $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_link_libraries(${copy} PUBLIC ${copy_links})
    # Tools that read the compile commands (clang-tidy) see each source once,
    # as the library compiles it.
    set_target_properties(${copy} PROPERTIES
      INTERPROCEDURAL_OPTIMIZATION ON
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON
      EXPORT_COMPILE_COMMANDS OFF)
    list(APPEND copies ${copy})
  endforeach()
  # The module's own sources stay machine code: on Windows its objects go
  # through an archive that the linker would not read GCC's code from.
  target_link_libraries(${module} PRIVATE ${copies})
  target_link_options(${module} PRIVATE -flto=auto -ffp-contract=off -fno-math-errno)
endfunction()

# tapeline_library(TARGET EXPORT_NAME SOURCES...): a static library of the
# support code, installed and exported as Tapeline::EXPORT_NAME.
function(tapeline_library target export_name)
  add_library(${target} STATIC ${ARGN})
  add_library(Tapeline::${export_name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  tapeline_product(${target})
  set_property(GLOBAL APPEND PROPERTY TAPELINE_INSTALLED_TARGETS ${target})
endfunction()
