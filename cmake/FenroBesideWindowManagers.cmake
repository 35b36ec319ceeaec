# The X11 test programs run beside openbox first; their tests that involve the window manager run
# once more beside each of these (scripts/setup --test installs them), as CTest tests named
# "<test>@<window manager>" with the label "wm", so a test run reaches them in parallel with the rest.
# A window manager that is not installed here is left out, with a note at configure time.
set(FENRO_TEST_WINDOW_MANAGERS "xfwm4;icewm;fluxbox;marco;metacity" CACHE STRING
    "Window managers beside which the X11 tests run once more (besides openbox)")

# fenro_installed_window_managers(TARGET OUT)
# Sets OUT to the window managers above that are installed here; notes the others for TARGET.
function(fenro_installed_window_managers target out)
  set(installed "")
  foreach(wm IN LISTS FENRO_TEST_WINDOW_MANAGERS)
    find_program(FENRO_WM_PROGRAM_${wm} ${wm})
    if(FENRO_WM_PROGRAM_${wm})
      list(APPEND installed ${wm})
    else()
      message(STATUS "${target}: ${wm} is not installed (scripts/setup --test installs it); its run is left out")
    endif()
  endforeach()
  set(${out} "${installed}" PARENT_SCOPE)
endfunction()

# fenro_test_groups_beside_window_managers(TARGET SUITES regex [EXCLUDE gtest-patterns]
#                                          [ONE_BY_ONE regex] [ENVIRONMENT var=value...] [TIMEOUT seconds])
# Registers TARGET's suites that SUITES selects once per window manager above: each runs in one
# process per window manager, as "<TARGET>.<Suite>@<window manager>" (see FenroTestGroups.cmake).
function(fenro_test_groups_beside_window_managers target)
  cmake_parse_arguments(ARG "" "SUITES;EXCLUDE;ONE_BY_ONE;TIMEOUT" "ENVIRONMENT" ${ARGN})
  fenro_installed_window_managers(${target} installed)
  foreach(wm IN LISTS installed)
    fenro_add_test_groups(${target} SUITES "${ARG_SUITES}" EXCLUDE "${ARG_EXCLUDE}" ONE_BY_ONE "${ARG_ONE_BY_ONE}"
                          SUFFIX "@${wm}" TIMEOUT "${ARG_TIMEOUT}"
                          ENVIRONMENT ${ARG_ENVIRONMENT} "FENRO_TEST_WM=${wm}" LABELS wm ${wm})
  endforeach()
endfunction()
