# tirvel_add_resources(<target> <prefix> [BASE <folder>] <file>...): compiles the files into
# <target>, uncompressed, as :/<prefix>/<name>, where <name> is the file's path below BASE (or its
# QT_RESOURCE_ALIAS). A missing file fails the build. ResourceBytes (toolkit/base/ResourceBytes.h)
# hands the bytes out where they lie in the program image, without a copy.
function(tirvel_add_resources target prefix)
  cmake_parse_arguments(ARG "" "BASE" "" ${ARGN})
  set(base)
  if(ARG_BASE)
    set(base BASE ${ARG_BASE})
  endif()
  qt_add_resources(${target} ${target}_${prefix}
    PREFIX /${prefix}
    ${base}
    OPTIONS --no-compress
    FILES ${ARG_UNPARSED_ARGUMENTS})
endfunction()
