# tirvel_add_test(NAME SOURCES <files> LIBS <targets> [LABELS <labels>])
# One Qt Test executable per concept. Window tests run offscreen unless the caller has chosen a
# platform, so a plain `ctest` never needs a display.
function(tirvel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QPA_PLATFORMTHEME=;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()

# tirvel_add_ui_test(NAME SOURCES <files>): a test that drives the real window through the
# program's application object (tests/support).
function(tirvel_add_ui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  tirvel_add_test(${name} SOURCES ${ARG_SOURCES} LIBS ui_fixture ${ARG_LIBS} LABELS ui)
endfunction()
