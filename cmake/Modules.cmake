# district_module(<target> <folder> [EXCLUDE files...] [DEPS targets...])
# One static library per folder, made of every .cpp below it. A folder without sources yet
# becomes an interface target, so later folders can already name it.
function(district_module target folder)
  cmake_parse_arguments(M "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(ex IN LISTS M_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${ex})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
endfunction()

# district_tests(<folder under tests/> DEPS targets...)
# Every .cpp in tests/<folder> is its own GoogleTest program, named test_<folder>_<file>
# (tests/platform/net/HttpRequestTest.cpp is test_platform_net_HttpRequestTest), so one broken
# test file never holds up another's build.
function(district_tests folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  string(REPLACE "/" "_" prefix "test_${folder}")
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME_WE)
    set(target ${prefix}_${name})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${M_DEPS} test_support GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      # One variable per property: a ';' list would be split into separate properties here.
      PROPERTIES ENVIRONMENT "DISTRICT_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                 ENVIRONMENT_MODIFICATION "DISTRICT_BUILD_DIR=set:${CMAKE_BINARY_DIR}")
  endforeach()
endfunction()
