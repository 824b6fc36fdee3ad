# cmake -DCHECK=<CheckIncludes.cmake> -DTREE=<fixture> -P RefusesUpwardIncludes.cmake
#
# The check of the includes, run on a small tree in which some files include a layer above their
# own or beside it, or name a file from elsewhere than the project's root, must fail and name
# exactly those includes.
execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${TREE} -P "${CHECK}"
                RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with upward includes:\n${out}")
endif()
set(expected
    [[dstruct/Stack.h (dstruct) includes "form/FormCore.h" (form)]]
    [[pictures/StackPicture.cpp (dstruct) includes "i18n/Catalogue.h" (i18n)]]
    [[vcl/Graphics.h (vcl) includes "vcl/qt/BitmapImage.h" (vcl/qt)]]
    [[web/WebForm.cpp (web) includes "DSinterface/DSinterface.h" (DSinterface)]]
    # Names the compiler would find beside the including file, past its target's folders.
    [[vcl/SubImage.h (vcl) includes "qt/Look.h", not a path from the project's root]]
    [[dstruct/Queue.h (dstruct) includes "../form/FormCore.h", not a path from the project's root]]
    [[dstruct/Queue.h (dstruct) includes "dstruct/../form/FormCore.h", not a path from the project's root]])
foreach(line IN LISTS expected)
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not name ${line}:\n${report}")
  endif()
endforeach()
string(REGEX MATCHALL "\\) includes \"" named "${report}")
list(LENGTH named count)
list(LENGTH expected count_expected)
if(NOT count EQUAL count_expected)
  message(FATAL_ERROR "The check named ${count} includes, not ${count_expected}:\n${report}")
endif()
