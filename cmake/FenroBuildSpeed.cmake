# How the tree builds quickly: one place for the choices that change how long a build takes and
# nothing about what it builds.
#
#   FENRO_UNITY   compile each target's sources in batches (a unity build): the Qt, GoogleTest and
#                 standard headers are read once per batch instead of once per file; a third of
#                 the compiler's time of file-by-file builds. 24 files a batch: the sanitized tree
#                 from nothing took 2,199 s of the compilers' time in batches of 12, 1,835 s in
#                 batches of 24 (each inline function of the Qt, GoogleTest and standard headers
#                 is also compiled once per batch that uses it). Larger batches put one file's
#                 names beside another's that clash with them.
#   FENRO_PCH     precompile those headers once per target; off, since with batches it saved
#                 nothing measurable and each precompiled header takes 140-220 MB on disk
#   linker        mold when installed, else lld, else the system's default
#   debug info    a Debug build splits it out of the objects (-gsplit-dwarf), so links read less,
#                 compresses it, and, with clang, leaves out the public name tables (a sixth of an
#                 object; a debugger indexes a program when it loads it); the sanitized tree keeps
#                 line tables alone (below), or with FENRO_DEBUG_VARIABLES the libraries' variables
#   archives      the static libraries are thin: they name their objects instead of holding a
#                 second copy of each (nothing installs them)
#   FENRO_SANITIZE_O1  off: the sanitized Debug build (the test build) compiled at -O1, as the
#                 address sanitizer's guide advises. The tree is a third of the size (the six
#                 targets the heavy suites need, with all they link, 1.73 GB at -O0, 0.51 GB at
#                 -O1: objects a quarter, programs a third), but the compiler takes 38% more
#                 processor time (six batches 122 s, 168 s) while the tests gain little of it
#                 back: the app, controller, gallery and road suites beside openbox 454 s of
#                 processor time at -O0, 424 s at -O1 (most of it the X server's, the window
#                 manager's and the kernel's), the controller's tests alone 12.7 s, 8.5 s. A
#                 first build from an empty cache so costs more than its tests save. For a
#                 machine short of disk. Clang's build only: GCC's false alarms of uninitialised values
#                 (see CMakeLists.txt) come with its optimiser.
#   first build  from an empty cache (the test tree, processor time of the compilers, on a loaded
#                 machine): 2990 s, 130 batches, the libFuzzer tree another 520 s. On 8 jobs the
#                 test tree is bound by that work (7.3 of 8 busy on average in ninja's order), not
#                 by its longest chain (kit, core, controller, app, the app's tests: 250 s). The
#                 test programs that start fenro no longer wait for it to compile, and their
#                 sources keep line tables only (below). Building the libFuzzer targets in the test
#                 tree over its own libraries (the kit and the core with the fuzzers' coverage)
#                 would save the fuzz tree's 520 s but grew the test tree from 3.1 to 3.6 GB (the
#                 ten targets 0.3 GB at -O0, every program linking the core 8 MB more): not done.
#   moc early  a target's generated Qt code (its _autogen step) waits only for the target's own
#                 inputs, not for every library it links to be built first: that wait made the
#                 kit and core, the controller and the application compile one after another (the
#                 optimised build of fenro: the application's batches began 79 s into a 110 s
#                 build, once the controller's last one ended; 91 s without the wait). No library
#                 here hands another a generated header.
#   FENRO_SHARED_LIBS  off: the libraries shared, so each of the forty test programs links small
#                 (the sanitized test tree 2.6 GB instead of 6.5), but every start of a program
#                 then relocates the libraries' pointers: the X11 tests took a quarter longer.
#                 For a machine short of disk.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
option(FENRO_UNITY "Compile each target's sources in batches" ON)
option(FENRO_PCH "Precompile the standard, Qt and GoogleTest headers of each target" OFF)
option(FENRO_SPLIT_DWARF "Split the debug information out of the objects of a Debug build" ON)
option(FENRO_SANITIZE_O1 "Optimise a sanitized Debug build a little (-O1): a tree a third the size; a slower first build" OFF)
option(FENRO_SHARED_LIBS "Build the libraries shared (a test tree of a third the size; slower test starts)" OFF)
option(FENRO_DEBUG_VARIABLES "In a sanitized Debug build, keep the libraries' variables for a debugger (more than line tables)" OFF)

if(FENRO_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 24)
  endif()
  # A file of a batch is an included file to the compiler, which then reports every type of a
  # test built on a fixture of the file's anonymous namespace; in a file compiled alone it would
  # not, and nothing is shared across files either way.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

find_program(FENRO_MOLD mold)
find_program(FENRO_LLD ld.lld)
if(FENRO_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(FENRO_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(FENRO_SHARED_LIBS)
  set(FENRO_LIBRARY_TYPE SHARED)
  # Every start of a test program relocates each library's pointers (the sanitizers' metadata:
  # about two million of them); packed relative relocations make that cheap. GNU ld writes them
  # with the C library's version mark that the loader asks for.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-fuse-ld=bfd$<SEMICOLON>-Wl,-z,pack-relative-relocs>)
  # A library changed inside relinks itself only, not the forty programs that load it.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
  set(FENRO_LIBRARY_TYPE STATIC)
endif()

if(FENRO_SPLIT_DWARF AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  # The debug information is compressed as it is written: the split-out files shrink to a fifth,
  # at no cost to the compiler's time that could be measured.
  add_compile_options(-gsplit-dwarf -gz=zlib)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-gno-pubnames)
  elseif(FENRO_MOLD)
    # GCC writes the name tables beside split debug information all the same: in the programs
    # they become one index.
    add_link_options($<$<NOT:$<AND:$<BOOL:${FENRO_SHARED_LIBS}>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>>>:-Wl,--gdb-index>)
  endif()
endif()

set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# With the sanitizers on, a position-independent program spends most of its start relocating
# millions of pointers (the sanitizers' metadata of every global); the test programs start many
# times, so they are linked at a fixed address. Each function and global in a section of its own
# lets the linker leave out what a program never reaches (a program a fifth smaller: the
# controller's tests 100 MB, 82 MB at -O0; and less for each start to register), and the line
# tables the programs keep are compressed.
if(FENRO_SANITIZE)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections -Wl,--compress-debug-sections=zlib)
  # The sanitized tree keeps line tables alone: a sanitizer's or a failed test's stack still names
  # each function, file and line, which is all its debug information is read for. A batch compiles
  # 4-8% faster (the application's and the core's 4-6%, the tests' 5-8%) and its split debug
  # information goes from about a megabyte to nothing. FENRO_DEBUG_VARIABLES keeps the libraries'
  # variables for a debugger.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    if(FENRO_DEBUG_VARIABLES)
      add_compile_options($<$<AND:$<CONFIG:Debug>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:-gline-tables-only>)
    else()
      add_compile_options($<$<CONFIG:Debug>:-gline-tables-only>)
    endif()
  endif()
  # A sanitized Debug build is optimised a little (see FENRO_SANITIZE_O1 above).
  if(FENRO_SANITIZE_O1 AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options($<$<CONFIG:Debug>:-O1>)
  endif()
endif()

# ccache takes precompiled headers when told that their time stamps and macros may be trusted.
if(FENRO_CCACHE AND FENRO_PCH)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(FENRO_PCH_STD <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <set> <string> <string_view> <utility> <variant> <vector>)
set(FENRO_PCH_QT <QtCore/QObject> <QtCore/QString> <QtGui/QPainter> <QtWidgets/QWidget>
    <QtWidgets/QBoxLayout> <QtWidgets/QAbstractButton>)
set(FENRO_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# fenro_precompile(TARGET [QT] [TESTS]) precompiles the standard headers for TARGET, with Qt's
# widgets and GoogleTest where the target uses them.
function(fenro_precompile target)
  if(NOT FENRO_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "QT;TESTS" "" "" ${ARGN})
  set(headers ${FENRO_PCH_STD})
  if(ARG_QT)
    list(APPEND headers ${FENRO_PCH_QT})
  endif()
  if(ARG_TESTS)
    list(APPEND headers ${FENRO_PCH_TEST})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# fenro_runs_programs(TARGET program...): the tests of TARGET start the programs, so they are
# built before TARGET is linked (TARGET a library of test support: before each program linking
# it); TARGET's sources still compile without waiting for them. (add_dependencies held every
# compile of TARGET back until the programs, and all the libraries they link, were built: the
# largest test programs then compiled last, with few else left to keep the other cores busy.)
function(fenro_runs_programs target)
  get_target_property(type ${target} TYPE)
  set(property LINK_DEPENDS)
  if(NOT type STREQUAL "EXECUTABLE")
    set(property INTERFACE_LINK_DEPENDS)
  endif()
  foreach(program ${ARGN})
    set_property(TARGET ${target} APPEND PROPERTY ${property} $<TARGET_FILE:${program}>)
  endforeach()
endfunction()
