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

# tapeline_link_time_optimized(MODULE LIBRARIES...): MODULE is linked with
# GCC's link-time optimisation over its own code and the given libraries, so
# that calls between them are direct and small routines inline across files.
# The libraries carry GCC's intermediate code beside their machine code
# (fat objects): every other program, and the installed package, links their
# machine code as before. The floating-point options go to the link too,
# where the module's code is generated. (The fuzz build, with clang, links
# without it.)
function(tapeline_link_time_optimized module)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  foreach(library ${ARGN})
    target_compile_options(${library} PRIVATE -flto -ffat-lto-objects)
  endforeach()
  target_compile_options(${module} PRIVATE -flto)
  target_link_options(${module} PRIVATE -flto -ffp-contract=off -fno-math-errno)
endfunction()

# tapeline_library(TARGET EXPORT_NAME SOURCES...): a static library of the
# support code, installed and exported as Tapeline::EXPORT_NAME.
function(tapeline_library target export_name)
  add_library(${target} STATIC ${ARGN})
  add_library(Tapeline::${export_name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  tapeline_defaults(${target})
  set_property(GLOBAL APPEND PROPERTY TAPELINE_INSTALLED_TARGETS ${target})
endfunction()
