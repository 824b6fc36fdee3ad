# The program's layers, lowest first. Each names the folders it is made of (its own name when it
# gives none) and the layers right below it. A file may include, and a target may link, its own
# layer and whatever lies below it, never a layer above it or beside it. A folder inside another
# layer's folder (vcl/qt in vcl) is a layer of its own.
#
# Read by the build (ds_include_folders, ds_check_layer_includes and ds_check_layer_links, below)
# and by the check of the includes itself (cmake/CheckIncludes.cmake), which also runs as a test.

set(DS_LAYERS "")

macro(ds_layer name)
  cmake_parse_arguments(layer "" "" "FOLDERS;BELOW" ${ARGN})
  if(NOT layer_FOLDERS)
    set(layer_FOLDERS "${name}")
  endif()
  list(APPEND DS_LAYERS "${name}")
  set("DS_LAYER_FOLDERS_${name}" ${layer_FOLDERS})
  set("DS_LAYER_BELOW_${name}" ${layer_BELOW})
endmacro()

# The catalogue (texts and the language type) and the clip codec know nothing of the program.
ds_layer(i18n)
ds_layer(avi)
# The canvas and image interfaces, and the platforms that implement them.
ds_layer(vcl)
ds_layer(vcl/svg BELOW vcl)
ds_layer(vcl/web BELOW vcl avi)
ds_layer(vcl/qt BELOW vcl avi)
# The structures and their pictures are one library; they know error codes, never words, and
# build with the standard library and the canvas interfaces alone.
ds_layer(dstruct FOLDERS dstruct pictures BELOW vcl)
# The window's behaviour, without a toolkit; it words the codes and reasons of those below.
ds_layer(form BELOW dstruct i18n avi)
ds_layer(DSinterface BELOW form vcl/qt vcl/svg)
ds_layer(web BELOW form vcl/web vcl/svg)
ds_layer(app BELOW DSinterface)
ds_layer(tools BELOW DSinterface)
ds_layer(tests BELOW app tools web)
# The benchmarks measure with the tests' fixtures.
ds_layer(bench BELOW tests)

# DS_LAYER_REACH_<layer>: the layer and every layer below it, however far.
foreach(layer IN LISTS DS_LAYERS)
  set(reach "${layer}")
  set(todo ${DS_LAYER_BELOW_${layer}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST DS_LAYERS)
      message(FATAL_ERROR "Layer ${layer} lies above ${next}, which is no layer")
    endif()
    if(NOT next IN_LIST reach)
      list(APPEND reach "${next}")
      list(APPEND todo ${DS_LAYER_BELOW_${next}})
    endif()
  endwhile()
  set("DS_LAYER_REACH_${layer}" ${reach})
endforeach()

# Gives TARGET an include folder of its own, ${PROJECT_BINARY_DIR}/include/<target>, holding only
# FOLDERS (named from the project's root: dstruct, vcl/qt) as links to the sources, and names it
# with SCOPE: PUBLIC or INTERFACE for whatever links TARGET, PRIVATE for TARGET alone. Includes stay
# rooted at the project's root ("dstruct/Stack.h"), and a file finds the headers of the targets its
# own links only: an include of a layer above fails to compile. A folder that holds another
# layer's folder (vcl holds vcl/qt) gets its entries linked one by one, without that layer's.
function(ds_include_folders target scope)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  # Links only: the sources behind them stay as they are.
  file(REMOVE_RECURSE "${root}")
  set(nested "")
  foreach(layer IN LISTS DS_LAYERS)
    list(APPEND nested ${DS_LAYER_FOLDERS_${layer}})
  endforeach()
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo folder)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${folder}")
      message(FATAL_ERROR "${target}'s include folder would link ${folder}, which is not in the sources")
    endif()
    set(holds_layer FALSE)
    foreach(other IN LISTS nested)
      string(FIND "${other}" "${folder}/" at)
      if(at EQUAL 0)
        set(holds_layer TRUE)
      endif()
    endforeach()
    if(holds_layer)
      file(MAKE_DIRECTORY "${root}/${folder}")
      file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
           "${PROJECT_SOURCE_DIR}/${folder}/*")
      foreach(entry IN LISTS entries)
        if(NOT entry IN_LIST nested)
          list(APPEND todo "${entry}")
        endif()
      endforeach()
    else()
      cmake_path(GET folder PARENT_PATH parent)
      file(MAKE_DIRECTORY "${root}/${parent}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endwhile()
  target_include_directories(${target} ${scope} "${root}")
  # The check that the folders hide the layers above (tests/layers) looks for the folders here.
  set_property(TARGET ${target} PROPERTY DS_INCLUDE_FOLDERS ${ARGN})
endfunction()

# Sets OUT to the layer that holds PATH (relative to the project's root, with forward slashes): the
# one whose folder is the longest leading part of it; empty when none holds it.
function(ds_layer_of path out)
  set(found "")
  set(found_length 0)
  foreach(layer IN LISTS DS_LAYERS)
    foreach(folder IN LISTS DS_LAYER_FOLDERS_${layer})
      string(LENGTH "${folder}/" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL "${folder}/" AND length GREATER found_length)
        set(found "${layer}")
        set(found_length ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Sets OUT to the project's targets defined so far that belong to a layer: those under a layer's
# folder, bar utilities. Targets outside the layers' folders, and imported ones, are not the layers'.
function(ds_layer_targets out)
  set(targets "")
  set(dirs "${PROJECT_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(here DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(target IN LISTS here)
      get_target_property(type ${target} TYPE)
      ds_layer_of_target(${target} layer)
      if(NOT type STREQUAL "UTILITY" AND layer)
        list(APPEND targets ${target})
      endif()
    endforeach()
    list(APPEND dirs ${subdirs})
  endwhile()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Sets OUT to the layer of TARGET, one of the project's own: the layer of the folder that defines it.
function(ds_layer_of_target target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${dir}")
  ds_layer_of("${relative}/" layer)
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Fails the configuration when one of the project's targets links a target of a layer above its
# own or beside it.
function(ds_check_layer_links)
  ds_layer_targets(targets)
  set(problems "")
  foreach(target IN LISTS targets)
    ds_layer_of_target(${target} layer)
    set(linked "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${target} ${property})
      if(items)
        list(APPEND linked ${items})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES linked)
    foreach(item IN LISTS linked)
      if(NOT TARGET "${item}")
        continue()
      endif()
      get_target_property(imported "${item}" IMPORTED)
      if(imported)
        continue()
      endif()
      ds_layer_of_target("${item}" item_layer)
      if(item_layer AND NOT item_layer IN_LIST DS_LAYER_REACH_${layer})
        string(APPEND problems "\n  ${target} (${layer}) links ${item} (${item_layer})")
      endif()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Targets link layers above their own:${problems}\nThe layers are in cmake/Layers.cmake.")
  endif()
endfunction()

# Adds layers_checked, built by default: it runs cmake/CheckIncludes.cmake on the project's tree
# again whenever a file of a layer changes, is added or goes.
function(ds_check_layer_includes)
  set(sources "")
  foreach(layer IN LISTS DS_LAYERS)
    foreach(folder IN LISTS DS_LAYER_FOLDERS_${layer})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h"
           "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.inc"
           "${PROJECT_SOURCE_DIR}/${folder}/*.h.in")
      list(APPEND sources ${found})
    endforeach()
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/node_modules/")
  set(check "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake")
  set(stamp "${PROJECT_BINARY_DIR}/layers.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp} -P "${check}"
    DEPENDS "${check}" "${PROJECT_SOURCE_DIR}/cmake/Layers.cmake" ${sources}
    COMMENT "Checking that every include points down the layers"
    VERBATIM)
  add_custom_target(layers_checked ALL DEPENDS "${stamp}")
endfunction()
