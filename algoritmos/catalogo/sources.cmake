target_sources(algoritmos PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/catalogo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fabrica.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogos_planificacion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seleccion.cpp)
