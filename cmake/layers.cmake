# The layers' include roots: engine/ <- game/ <- scenes/ <- app/.
#
# Every include of ours names its layer first ("engine/core/scene.h"). Instead of the source
# root, which would let any file reach any layer, each layer gets a folder of its own in the build
# tree that holds one link, to that layer's sources. A library sees its own root and, through the
# link chain, the roots of the layers below it; so "game/..." written in engine/ is simply not
# found, and the compiler says so.

set(HH_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
set(HH_LAYERS engine game scenes app)

# Makes the include root of LAYER (a folder holding the link LAYER -> the layer's sources) and
# gives it to TARGET and to whatever links TARGET.
function(hh_layer_include_root target layer)
    set(root ${HH_LAYER_ROOTS}/${layer})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${layer})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# Compiles a one-line file that includes HEADER with the include roots of the layers up to and
# including LAYER; sets RESULT to whether it compiled.
function(hh_try_layer_include result layer header)
    set(roots)
    foreach(each ${HH_LAYERS})
        list(APPEND roots ${HH_LAYER_ROOTS}/${each})
        if(each STREQUAL layer)
            break()
        endif()
    endforeach()
    string(MAKE_C_IDENTIFIER "${layer}_${header}" probe_name)
    set(probe_dir ${CMAKE_BINARY_DIR}/layer_probes/${probe_name})
    file(WRITE ${probe_dir}/probe.cpp "#include \"${header}\"\nint main() { return 0; }\n")
    try_compile(compiled ${probe_dir}/build SOURCES ${probe_dir}/probe.cpp
                CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${roots}"
                CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
                OUTPUT_VARIABLE output)
    set(${result} ${compiled} PARENT_SCOPE)
endfunction()

# A layer may include its own headers, and one of the layer above it is not found. The header
# each probe reaches for is a small one that includes only the standard library.
function(hh_check_upward_include_fails)
    hh_try_layer_include(own engine "engine/core/time.h")
    if(NOT own)
        message(FATAL_ERROR "The layer probe cannot compile an engine header with the engine's "
                            "include root; the include-root check below would prove nothing.")
    endif()
    # Each case: a layer, then a header of the layer above it.
    foreach(pair "engine:game/core/scene_ids.h" "game:scenes/scenes.h" "scenes:app/driver.h")
        string(REPLACE ":" ";" pair ${pair})
        list(GET pair 0 layer)
        list(GET pair 1 header)
        hh_try_layer_include(reached ${layer} ${header})
        if(reached)
            message(FATAL_ERROR "${layer}/ can include ${header}, a layer above it: the include "
                                "roots no longer keep the layers apart.")
        endif()
    endforeach()
    message(STATUS "Layers: an upward include fails to compile (engine -> game, game -> scenes, "
                   "scenes -> app)")
endfunction()
