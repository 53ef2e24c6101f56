# The memory allocator the game's programs run on. A play makes and frees many small objects every
# frame (pooled copies, routines' frames, lists), and mimalloc serves them in fewer instructions
# and with less cache traffic than glibc's allocator. It is linked as a shared library ahead of
# the C library, so every allocation in the process goes through it, the libraries' (SDL,
# SQLite) included. Sanitizer and fuzz builds keep the system allocator: the sanitizers replace
# it with their own. Where mimalloc is not installed the game is built on the system allocator.
option(GQ_MIMALLOC "Run the game's programs on mimalloc where it is installed (never with sanitizers)" ON)
set(GQ_ALLOCATOR system)
if(NOT GQ_MIMALLOC)
  message(STATUS "Memory allocator: the system's (GQ_MIMALLOC is OFF)")
elseif(GQ_SANITIZE OR GQ_FUZZ)
  message(STATUS "Memory allocator: the system's (the sanitizers bring their own)")
else()
  find_package(mimalloc 2.0 CONFIG QUIET)
  if(TARGET mimalloc)
    set(GQ_ALLOCATOR mimalloc)
    get_target_property(_gq_mimalloc_lib mimalloc LOCATION)
    message(STATUS "Memory allocator: mimalloc ${mimalloc_VERSION} (${_gq_mimalloc_lib})")
  else()
    message(STATUS "Memory allocator: the system's (mimalloc not found; Debian's libmimalloc-dev provides it)")
  endif()
endif()

# Every program of the game links the engine's core, so linking the allocator there reaches the
# game, the tools, the benchmarks and the tests alike. Called once the targets exist.
function(gq_link_allocator)
  if(GQ_ALLOCATOR STREQUAL "mimalloc" AND TARGET engine_core)
    target_link_libraries(engine_core PUBLIC mimalloc)
    # The process's memory set-up (engine/core/ProcessMemory) speaks to the allocator in use.
    target_compile_definitions(engine_core PRIVATE GQ_MIMALLOC=1)
  endif()
endfunction()
