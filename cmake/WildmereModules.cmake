# Helpers that keep every engine folder one library and every test folder one
# test program. Sources are globbed per folder so adding a file needs no edit.

# wm_include_root(TARGET FOLDER): TARGET's include root, a folder of the build
# tree that holds only FOLDER (a symbolic link at FOLDER's path from the source
# tree). Headers keep their full spelling ("engine/core/Ref.h"), but a target
# reaches only its own folder and those of the targets it links: including
# another folder's header fails to compile.
function(wm_include_root target folder)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  set(link ${root}/${relative})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
    if(NOT current STREQUAL folder)
      file(REMOVE ${link}) # a moved source tree: point at the new place
    endif()
  endif()
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# wm_library(NAME FOLDER DEPS...): a static library from FOLDER/*.cpp.
# Libraries that register reflected types are linked whole (see wm_link_whole)
# so their static registrars survive.
function(wm_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  wm_include_root(${name} ${folder})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# Links every object file of the libraries, as a whole archive would, so
# self-registering types are kept. The archives themselves still come in for
# their dependants, but the linker never pulls a member whose symbols the
# object files already define, so nothing is defined twice.
function(wm_link_whole target)
  foreach(lib ${ARGN})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
endfunction()

# Every engine library is linked whole into programs and tests: their
# component types register themselves, and scenes may name any of them.
function(wm_link_program target)
  get_property(engine_libs GLOBAL PROPERTY WM_ENGINE_LIBRARIES)
  set(libs ${ARGN} ${engine_libs})
  list(REMOVE_DUPLICATES libs)
  wm_link_whole(${target} ${libs})
endfunction()

# wm_test(NAME FOLDER [LABEL label] LIBS...): one GoogleTest program from
# FOLDER/*.cpp; its tests carry the CTest label when one is given.
function(wm_test name folder)
  cmake_parse_arguments(PARSE_ARGV 2 WM_TEST "" "LABEL" "")
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE wm_test_support GTest::gtest GTest::gtest_main)
  wm_link_program(${name} ${WM_TEST_UNPARSED_ARGUMENTS})
  target_compile_definitions(${name} PRIVATE
    WM_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    WM_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  set(properties ENVIRONMENT "WM_ASSETS_DIR=${CMAKE_SOURCE_DIR}/assets")
  if(WM_TEST_LABEL)
    list(APPEND properties LABELS ${WM_TEST_LABEL})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()
