# Profile-guided optimisation. An optimised build first builds an instrumented copy of the game
# in a folder of its own, lets it auto-play a spread of shipped stages, and compiles the real
# build with what that run counted: the optimiser lays out branches, inlines and splits hot from
# cold code by it. Together with optimising at link time (GQ_LTO; alone it gains little, as most
# of the hot calls cross files) the auto-play runs about a tenth faster. A profile steers only
# the optimiser, never what the code computes, so plays stay the same. It is made once, when the
# build folder is configured; a profile older than the code is used where it still fits and
# ignored where not (delete <build>/pgo-profile to make a new one). Sanitizer, fuzz and Debug
# builds never use it, and a build whose instrumented copy cannot be built or played goes on
# without a profile.
set(_gq_pgo_default OFF)
if(GQ_LTO AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$"
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT GQ_SANITIZE AND NOT GQ_FUZZ)
  set(_gq_pgo_default ON)
endif()
option(GQ_PGO "Optimise by a profile of the game's own auto-play (GCC, optimised builds)" ${_gq_pgo_default})
# Set by this file for the instrumented copy it builds; not a user's choice.
set(GQ_PGO_PHASE "" CACHE INTERNAL "")

# Stages the training plays: every eighth shipped stage, so the profile sees early and late
# boards, obstacles and specials alike without being tuned to any one benchmark's stages.
set(GQ_PGO_STAGES 3 11 19 27 35 43 51 59 67 75 83 91 99 107 115 123 131 139 147 155 163 171 179 187 195)

if(GQ_PGO_PHASE STREQUAL "generate")
  # The instrumented copy: counters in every function, written when a training process ends.
  add_compile_options(-fprofile-generate=${GQ_PGO_DIR} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                      -fprofile-update=prefer-atomic)
  add_link_options(-fprofile-generate=${GQ_PGO_DIR})
elseif(GQ_PGO)
  set(_gq_pgo_dir ${CMAKE_BINARY_DIR}/pgo-profile)
  set(_gq_pgo_ok FALSE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR GQ_SANITIZE OR GQ_FUZZ
     OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    message(STATUS "GQ_PGO: only for GCC builds that optimise, without sanitizers; building without it")
  elseif(EXISTS ${_gq_pgo_dir}/trained.stamp)
    set(_gq_pgo_ok TRUE)
    message(STATUS "GQ_PGO: using the profile in ${_gq_pgo_dir}")
  else()
    set(_gq_train ${CMAKE_BINARY_DIR}/pgo-train)
    message(STATUS "GQ_PGO: building an instrumented copy of the game in ${_gq_train} (once)")
    file(REMOVE_RECURSE ${_gq_pgo_dir} ${_gq_train}/data)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${_gq_train} -G ${CMAKE_GENERATOR}
              -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DGQ_PGO=OFF -DGQ_PGO_PHASE=generate
              -DGQ_PGO_DIR=${_gq_pgo_dir} -DGQ_TESTS=OFF -DGQ_BENCH=OFF -DGQ_LTO=${GQ_LTO}
              -DGQ_MIMALLOC=${GQ_MIMALLOC}
      RESULT_VARIABLE _gq_rc OUTPUT_QUIET)
    if(_gq_rc EQUAL 0)
      execute_process(COMMAND ${CMAKE_COMMAND} --build ${_gq_train} --target gleamsquarry
                      RESULT_VARIABLE _gq_rc OUTPUT_QUIET)
    endif()
    if(_gq_rc EQUAL 0)
      list(JOIN GQ_PGO_STAGES " " _gq_stage_list)
      message(STATUS "GQ_PGO: training on stages ${_gq_stage_list}")
      foreach(stage IN LISTS GQ_PGO_STAGES)
        execute_process(
          COMMAND ${CMAKE_COMMAND} -E env GQ_ASSETS=${CMAKE_SOURCE_DIR}/assets
                  ${_gq_train}/app/gleamsquarry --headless --autoplay --stage ${stage} --plays 2
                  --seed 11 --data-dir ${_gq_train}/data/${stage}
          RESULT_VARIABLE _gq_rc OUTPUT_QUIET ERROR_QUIET)
        if(NOT _gq_rc EQUAL 0)
          break()
        endif()
      endforeach()
    endif()
    if(_gq_rc EQUAL 0)
      file(TOUCH ${_gq_pgo_dir}/trained.stamp)
      set(_gq_pgo_ok TRUE)
    else()
      message(STATUS "GQ_PGO: the instrumented copy failed (${_gq_rc}); building without a profile")
      file(REMOVE_RECURSE ${_gq_pgo_dir})
    endif()
  endif()
  if(_gq_pgo_ok)
    # A function changed since the training has no matching counters and is optimised as usual.
    add_compile_options(-fprofile-use=${_gq_pgo_dir} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                        -fprofile-partial-training -Wno-missing-profile -Wno-coverage-mismatch)
    add_link_options(-fprofile-use=${_gq_pgo_dir} -fprofile-partial-training)
  endif()
endif()
