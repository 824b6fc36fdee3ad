# cmake -DROOT=<tree> [-DSTAMP=<file>] -P cmake/CheckIncludes.cmake
#
# Fails when a file in one of the layers' folders under ROOT includes, as "folder/…", a file of a
# layer above its own or beside it (cmake/Layers.cmake), or names a folder that is no layer's. Touches STAMP when all is well, so that the
# build runs it again only when a source changes.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/Layers.cmake")

if(NOT ROOT)
  message(FATAL_ERROR "Give the tree to check: -DROOT=<folder>")
endif()
get_filename_component(root "${ROOT}" ABSOLUTE)

set(folders "")
foreach(layer IN LISTS DS_LAYERS)
  list(APPEND folders ${DS_LAYER_FOLDERS_${layer}})
endforeach()

set(problems "")
set(checked 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp"
       "${root}/${folder}/*.inc" "${root}/${folder}/*.h.in")
  # The page's tests keep their npm packages beside them; the check's own test keeps a tree that
  # breaks the rule on purpose.
  list(FILTER files EXCLUDE REGEX "/node_modules/|^tests/layers/upward/")
  foreach(file IN LISTS files)
    ds_layer_of("${file}" layer)
    # A file in a nested layer's folder is checked with that layer's folder.
    if(NOT folder IN_LIST DS_LAYER_FOLDERS_${layer})
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
      ds_layer_of("${included}" included_layer)
      # The compiler looks a name up beside the including file before the include folders, and
      # would find there what its target's folders hide.
      if(NOT included_layer OR included MATCHES "(^|/)\\.\\.(/|$)")
        string(APPEND problems "\n  ${file} (${layer}) includes \"${included}\", not a path from the "
               "project's root: a name with a folder starts with a layer's folder, without \"..\"")
      elseif(NOT included_layer IN_LIST DS_LAYER_REACH_${layer})
        list(JOIN DS_LAYER_REACH_${layer} ", " allowed)
        string(APPEND problems "\n  ${file} (${layer}) includes \"${included}\" (${included_layer}); "
               "${layer} may include only ${allowed}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes that point up a layer:${problems}\nThe layers are in cmake/Layers.cmake.")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "No file of a layer was found under ${root}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
else()
  message(STATUS "The includes of ${checked} files point down the layers only")
endif()
