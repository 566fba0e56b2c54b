# The web build (Emscripten): the libraries the desktop finds on the system come from
# HH_WEB_LIBS instead, the prefix tools/web/libs.sh builds them into. Each is declared under the
# desktop's target name, so the layers link them the same way on both builds.
set(HH_WEB_LIBS "" CACHE PATH "Prefix of the web libraries (printed by tools/web/libs.sh)")
if(NOT HH_WEB_LIBS OR NOT EXISTS ${HH_WEB_LIBS}/lib/libsqlite3.a)
    message(FATAL_ERROR "The web build needs HH_WEB_LIBS set to the prefix tools/web/libs.sh prints")
endif()

function(hh_web_library target)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
    add_library(${target} INTERFACE IMPORTED)
    set(paths)
    foreach(lib ${ARG_LIBS})
        list(APPEND paths ${HH_WEB_LIBS}/lib/lib${lib}.a)
    endforeach()
    set(includes ${HH_WEB_LIBS}/include)
    foreach(dir ${ARG_INCLUDES})
        list(APPEND includes ${HH_WEB_LIBS}/include/${dir})
    endforeach()
    target_link_libraries(${target} INTERFACE ${paths})
    target_include_directories(${target} SYSTEM INTERFACE ${includes})
endfunction()

hh_web_library(SQLite::SQLite3 LIBS sqlite3)
hh_web_library(PkgConfig::HH_BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES bullet)
hh_web_library(PkgConfig::HH_STB INCLUDES stb)
set(HH_RECAST_LIBRARY ${HH_WEB_LIBS}/lib/libRecast.a)
set(HH_DETOUR_LIBRARY ${HH_WEB_LIBS}/lib/libDetour.a)
add_library(Threads::Threads INTERFACE IMPORTED)  # no threads on the web

# The web's libc++ has the coroutine types only under std::experimental (engine/core/coroutine.h),
# which this compiler uses but calls deprecated at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Header-only libraries (glm, stb) are copied into the prefix too.
include_directories(SYSTEM ${HH_WEB_LIBS}/include)

# The headless driver in node: the real file system (the driver's data directory and scripts),
# the process's environment (the system language comes from it) and its exit status.
function(hh_web_node_executable target)
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
        -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0
        --pre-js ${CMAKE_SOURCE_DIR}/web/node_environment.js)
    set_target_properties(${target} PROPERTIES SUFFIX .js
        LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node_environment.js)
endfunction()
