# tirvel_embed_bytes(<target> <file>...): compiles each file's bytes into <target>. For a file
# name.ext it generates name.ext.inc, the file's bytes as a comma-separated list to #include
# inside a braced array initialiser. A missing file fails the build, and so does an empty one (an
# array of no elements does not compile), so the program never has to look its data up at run
# time and find it gone.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${SOURCE}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(WRITE "${OUTPUT}" "${bytes}\n")
  return()
endif()

set(_tirvel_embed_script ${CMAKE_CURRENT_LIST_FILE})

function(tirvel_embed_bytes target)
  set(directory ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  foreach(file IN LISTS ARGN)
    get_filename_component(source ${file} ABSOLUTE)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${directory}/${name}.inc
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${directory}/${name}.inc
              -P ${_tirvel_embed_script}
      DEPENDS ${source} ${_tirvel_embed_script}
      COMMENT "Compiling in ${file}"
      VERBATIM)
    target_sources(${target} PRIVATE ${directory}/${name}.inc)
  endforeach()
  target_include_directories(${target} PRIVATE ${directory})
endfunction()
