set(VEBRIN_COMUNICACIONES
  ${CMAKE_CURRENT_LIST_DIR}/comunicaciones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comunicaciones_inicio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comunicaciones_prioridades.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comunicaciones_eleccion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comunicaciones_publicacion.cpp)
target_sources(algoritmos PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/algoritmo1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prec1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/espacial1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/espacial2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/espacial3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/espacio_temporal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/espacio_temporal_limite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_dinamico.cpp
  ${VEBRIN_COMUNICACIONES}
  ${CMAKE_CURRENT_LIST_DIR}/interrupciones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/funcion_coste.cpp)
# The communications scheduler calls its own small steps at every choice:
# they are not interposed, so the compiler may inline them.
set_source_files_properties(${VEBRIN_COMUNICACIONES} PROPERTIES
  COMPILE_OPTIONS -fno-semantic-interposition)
