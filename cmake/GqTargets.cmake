# gq_library(NAME DIR [DEPS ...]): one static library from every .cpp under DIR (not below its
# subfolders that carry their own CMakeLists.txt). Sources are globbed so that adding a file needs
# no edit of a shared build file.
function(gq_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# gq_test(NAME DIR [LIBS ...]): one GoogleTest executable from every .cpp in tests/DIR.
function(gq_test name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  # Programs that run the game fail a test on any popup call that is refused.
  foreach(lib gqgame gqwalk editor services scenes popups rewards)
    if(lib IN_LIST ARGN)
      list(APPEND srcs ${CMAKE_SOURCE_DIR}/tests/support/RefusedPopupCallsFail.cpp)
      break()
    endif()
  endforeach()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE GQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT
      "GQ_ASSETS=${CMAKE_SOURCE_DIR}/assets;GQ_DATA_DIR=${CMAKE_BINARY_DIR}/test-profiles/{pid};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
