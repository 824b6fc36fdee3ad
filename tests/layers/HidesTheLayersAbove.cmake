# cmake -DCXX=<compiler> -DSTANDARD=<option> -DPROBES=<folder> -P HidesTheLayersAbove.cmake
#
# Preprocesses each probe <target>.cpp in PROBES with the include folders listed in
# <target>.folders, one a line; a probe stops with an #error for each header its target finds and
# should not, or does not find and should.
file(GLOB probes "${PROBES}/*.cpp")
if(NOT probes)
  message(FATAL_ERROR "No probe in ${PROBES}")
endif()
set(problems "")
foreach(probe IN LISTS probes)
  cmake_path(REPLACE_EXTENSION probe ".folders" OUTPUT_VARIABLE listed)
  file(STRINGS "${listed}" folders)
  set(flags "")
  foreach(folder IN LISTS folders)
    if(folder)
      list(APPEND flags "-I${folder}")
    endif()
  endforeach()
  execute_process(COMMAND "${CXX}" ${STANDARD} -E -o /dev/null ${flags} "${probe}"
                  RESULT_VARIABLE result ERROR_VARIABLE report)
  if(NOT result EQUAL 0)
    # Each message comes twice, as the compiler's and in the line it quotes.
    string(REGEX MATCHALL "#error [^\n]*" named "${report}")
    list(REMOVE_DUPLICATES named)
    if(NOT named)
      # The compiler stopped for another reason: its own words say which.
      set(named "${report}")
    endif()
    list(TRANSFORM named REPLACE "^#error " "\n  ")
    string(APPEND problems ${named})
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "Include folders that let a layer see what it should not, or hide its own:${problems}"
          "\nThe layers are in cmake/Layers.cmake, the folders in each target's ds_include_folders.")
endif()
list(LENGTH probes count)
message(STATUS "${count} targets find their own headers and none of a layer above them")
