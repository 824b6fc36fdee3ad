# Joins page scripts into one: cmake -DOUT=<joined.js> "-DPARTS=<a.js;b.js;…>" -P JoinScripts.cmake
# Each part keeps to itself in a function of its own and is joined in the order given, so that a
# part finds what the parts before it made.
set(joined "")
foreach(part IN LISTS PARTS)
  file(READ "${part}" text)
  string(APPEND joined "${text}")
endforeach()
file(WRITE "${OUT}" "${joined}")
