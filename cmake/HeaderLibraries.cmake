# Debian's header-only libraries, for every target: nlohmann/json (JSON) and
# CLI11 (command lines). The Windows cross compiler must not read
# /usr/include, so each library's own folder is copied into the build tree
# and only that copy is on the include path.
#
#   tapeline_header_library(nlohmann_json nlohmann/json.hpp)
#   target_link_libraries(app PRIVATE nlohmann_json)   # #include <nlohmann/json.hpp>

function(tapeline_header_library target header)
  find_path(${target}_ROOT ${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
  get_filename_component(folder ${header} DIRECTORY)
  set(copy ${PROJECT_BINARY_DIR}/third_party/${target})
  file(COPY ${${target}_ROOT}/${folder} DESTINATION ${copy})
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${copy})
endfunction()

tapeline_header_library(nlohmann_json nlohmann/json.hpp)
tapeline_header_library(cli11 CLI/CLI.hpp)
