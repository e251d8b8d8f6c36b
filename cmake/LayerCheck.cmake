# The layering rule, checked on every build: a layer's sources include only from their own
# folder and the layers below it. Every library puts the source root on the include path, so
# the compiler alone would let core/ include ui/; this check is what makes such an include fail.
#
# Runs as a script: cmake -DVELTRONA_SOURCE_ROOT=DIR -P cmake/LayerCheck.cmake
# It lists every include that reaches upward and fails when there is one.
cmake_minimum_required(VERSION 3.25)

# Per layer, the folders its sources may include from (its own first).
set(VELTRONA_LAYER_core core)
set(VELTRONA_LAYER_eval eval core)
set(VELTRONA_LAYER_edit edit core eval)
set(VELTRONA_LAYER_exchange exchange core eval edit)
set(VELTRONA_LAYER_reports reports core eval edit exchange)
set(VELTRONA_LAYER_resources resources)
set(VELTRONA_LAYER_ui ui core eval edit exchange reports resources)
set(VELTRONA_LAYER_app app core eval edit exchange reports resources ui)
set(VELTRONA_CHECKED_LAYERS core eval edit exchange reports resources ui app)

if(NOT DEFINED VELTRONA_SOURCE_ROOT)
  message(FATAL_ERROR "LayerCheck: VELTRONA_SOURCE_ROOT is not set")
endif()

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/[^\"]*\"")
set(violations "")
foreach(layer ${VELTRONA_CHECKED_LAYERS})
  file(GLOB_RECURSE sources "${VELTRONA_SOURCE_ROOT}/${layer}/*.h" "${VELTRONA_SOURCE_ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "${include_pattern}")
    foreach(include ${includes})
      string(REGEX REPLACE "${include_pattern}.*" "\\1" folder "${include}")
      if(NOT folder IN_LIST VELTRONA_LAYER_${layer})
        file(RELATIVE_PATH shown "${VELTRONA_SOURCE_ROOT}" "${source}")
        string(STRIP "${include}" include)
        string(JOIN ", " allowed ${VELTRONA_LAYER_${layer}})
        string(APPEND violations "\n  ${shown}: ${include} (${layer}/ may include only from: ${allowed})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that reach into a higher layer:${violations}")
endif()
