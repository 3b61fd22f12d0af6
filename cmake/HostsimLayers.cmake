# hostsim's layers: one static library per folder of hostsim/, each linking
# only the layers below it. The links are the picture of the layers, and the
# build holds the code to it: an include of another layer's header that the
# including layer does not link (directly or through the layers it links)
# fails the build, as does an include of hostsim's headers from the code the
# plug-in is built from.
#
#   hostsim_layer(report SOURCES JsonReport.cpp TextReport.cpp LAYERS session)
#   # the library hostsim_report, linking hostsim_session (and through it
#   # hostsim_model); its sources may include hostsim/report/, hostsim/session/
#   # and hostsim/model/ headers, and no other layer's.

set(TAPELINE_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)

# hostsim_layer(NAME SOURCES... [LAYERS lower layers...] [LIBS other libraries...])
function(hostsim_layer name)
  cmake_parse_arguments(arg "" "" "SOURCES;LAYERS;LIBS" ${ARGN})
  add_library(hostsim_${name} STATIC ${arg_SOURCES})
  tapeline_defaults(hostsim_${name})
  set(allowed ${name})
  foreach(layer IN LISTS arg_LAYERS)
    target_link_libraries(hostsim_${name} PUBLIC hostsim_${layer})
    get_property(below GLOBAL PROPERTY HOSTSIM_LAYER_${layer})
    list(APPEND allowed ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY HOSTSIM_LAYER_${name} ${allowed})
  target_link_libraries(hostsim_${name} PUBLIC ${arg_LIBS})
  tapeline_include_check(hostsim_${name} ${CMAKE_CURRENT_SOURCE_DIR} "${allowed}")
endfunction()

# tapeline_include_check(TARGET DIRECTORY ALLOWED): before TARGET builds,
# every source and header of DIRECTORY may include hostsim/LAYER/ headers
# only for the layers in ALLOWED (none: no hostsim header at all).
function(tapeline_include_check target directory allowed)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${directory}/*.h ${directory}/*.cpp)
  string(REPLACE "/" "_" stamp_name "${target}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${stamp_name}.includes-checked)
  file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${directory})
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DROOT=${PROJECT_SOURCE_DIR}" "-DALLOWED=${allowed}" "-DFILES=${files}"
      "-DSTAMP=${stamp}" -P ${TAPELINE_LAYER_CHECK}
    DEPENDS ${files} ${TAPELINE_LAYER_CHECK}
    COMMENT "Checking the includes of ${shown}/"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
